#include "gamelink/logic/kept_process.h"

#include <algorithm>

namespace gamelink {

KeptProcess::~KeptProcess() {
    Release();
    uses_ = 0;
    for (ProcessHandle handle : closeLater_) game_.Close(handle);
}

void KeptProcess::Release() {
    if (held_ != 0) Drop(held_);
    held_ = 0;
    heldPid_ = 0;
    heldWindow_ = 0;
}

void KeptProcess::Drop(ProcessHandle handle) {
    if (uses_ > 0)
        closeLater_.push_back(handle);
    else
        game_.Close(handle);
}

ProcessId KeptProcess::ProcessOfWindow(WindowHandle window) {
    askedWindow_ = window;
    askedPid_ = game_.ProcessOfWindow(window);
    return askedPid_;
}

ProcessHandle KeptProcess::OpenGameProcess(ProcessId pid) {
    const bool sameRun = held_ != 0 && pid != 0 && pid == heldPid_ && askedPid_ == pid && askedWindow_ == heldWindow_;
    if (!sameRun) Release();  // closed now unless an earlier use still holds it
    ++uses_;
    if (sameRun) return held_;
    const ProcessHandle handle = game_.OpenGameProcess(pid);
    if (handle != 0) {
        held_ = handle;
        heldPid_ = pid;
        heldWindow_ = askedPid_ == pid ? askedWindow_ : 0;
    }
    return handle;
}

void KeptProcess::Close(ProcessHandle process) {
    if (uses_ > 0) --uses_;
    if (process != held_ || process == 0) {
        // A handle dropped during this use is closed by its own user now, once.
        const auto later = std::find(closeLater_.begin(), closeLater_.end(), process);
        if (later != closeLater_.end()) closeLater_.erase(later);
        game_.Close(process);
    }
    if (uses_ == 0) {
        for (ProcessHandle handle : closeLater_) game_.Close(handle);
        closeLater_.clear();
    }
}

}  // namespace gamelink
