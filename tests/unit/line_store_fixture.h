#pragma once
// Stores for the line-store tests: every character the same width, so a row width is a
// number of columns and a pixel is easy to name.
#include <string>
#include <vector>

#include "platform/logic/line_store.h"

namespace line_store_fixture {

constexpr int kCell = 10;  // every character 10 px wide

inline ui::WrapMetrics Columns(int columns, int cell = kCell) {
    ui::WrapMetrics m;
    m.charWidth.fill(cell);
    m.width = columns * cell;
    return m;
}

// A store whose rows wrap at `columns` characters, holding `lines` in colour 1.
inline ui::LineStore StoreOf(int columns, const std::vector<std::string>& lines) {
    ui::LineStore store;
    store.SetMetrics(Columns(columns));
    for (const auto& line : lines) store.Add(line, 1);
    return store;
}

}  // namespace line_store_fixture
