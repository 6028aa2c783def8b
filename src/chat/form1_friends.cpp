// The friend list, the seven chat slots and the selection sync between the two lists.
#include <windows.h>

#include <vector>

#include "app/form1.h"
#include "app/logic/skin.h"
#include "chat/chat_state.h"
#include "chat/logic/key_filters.h"

namespace {
// Key codes as they arrive in key-press handlers. Enter in the friend list acts as a double click,
// and Backspace in the chat list acts as a click.
constexpr char kEnter = 13;
constexpr char kBackspace = 8;

// Copies every item of a list box in order so the chat helpers can search the rows. An empty list
// gives an empty vector.
std::vector<std::string> Rows(const ui::ListBox& list) {
    std::vector<std::string> rows;
    const int count = list.Count();
    for (int i = 0; i < count; ++i) rows.push_back(list.Item(i));
    return rows;
}

// Typed characters always go to the end of a field, with no caret to be seen.
void KeepInsertionAtEnd(ui::Control* field) { static_cast<ui::SkinnedField*>(field)->KeepInsertionAtEnd(); }
}  // namespace

void TForm1::ListButtonLooks(bool enabled) {
    for (ui::PictureButton* b : {&Image2, &Image6, &Image3})
        b->Show(enabled ? ui::PictureButton::Look::Normal : ui::PictureButton::Look::Disabled);
}

void TForm1::Image1Click(ui::Control*) {
    const std::string name = Edit2.Text();
    const std::string address = Edit3.Text();
    if (name.empty() || address.empty()) return;
    // A full table refuses the friend silently and keeps the fields for another try.
    if (!chat::AddFriend(Chat, ListBox1.Count(), name, address)) return;
    // The row joins the list only after the table accepts the friend, so the list's count, passed
    // to AddFriend, keeps step with the table.
    ListBox1.Add(chat::FriendRow(name, address));
    Edit2.SetText("");
    Edit3.SetText("");
}

// Works as a toggle. On a filled, selected chat row it empties that slot. Otherwise it puts the
// selected friend into the slot SlotForNewPartner picks and connects it. Numbers are 1-based:
// friend list row 0 is friend 1, and slot k is chat row k - 1.
void TForm1::Image2Click(ui::Control*) {
    const int selectedSlotRow = ListBox2.ItemIndex();
    if (selectedSlotRow >= 0 && !ListBox2.Item(selectedSlotRow).empty()) {
        Image3Click(this);
        return;
    }
    bool anyFree = false;
    // Leaves at once when every chat row is filled.
    for (const std::string& row : Rows(ListBox2)) anyFree = anyFree || row.empty();
    if (!anyFree) return;
    const int friendRow = ListBox1.ItemIndex();
    if (friendRow < 0) return;
    const int f = friendRow + 1;
    const int k = chat::SlotForNewPartner(Chat, Chat.FriendIPs[f]);
    // A slot number of 0 leaves the tables and lists unchanged.
    if (k == 0) return;
    Chat.ChatIPs[k] = Chat.FriendIPs[f];
    Chat.ChatNames[k] = Chat.FriendNames[f];
    ListBox2.SetItem(k - 1, ListBox1.Item(friendRow));
    ListBox2.SetItemIndex(k - 1);
    ConnectSlot(k);
}

// Empties the selected slot in three places: its row text, its table entry and its connection. The
// selection is cleared last.
void TForm1::Image3Click(ui::Control*) {
    const int s = ListBox2.ItemIndex();
    if (s < 0) return;
    const int k = s + 1;
    ListBox2.SetItem(s, "");
    chat::EmptySlot(Chat, k);
    // Closing also ends an attempt still under way, so the slot can never come up
    // connected to the partner it no longer holds.
    if (ClientSockets[k]) ClientSockets[k]->Close();
    ListBox2.SetItemIndex(-1);
}

void TForm1::friendDELClick(ui::Control*) {
    const int r = ListBox1.ItemIndex();
    if (r < 0) return;
    // With a chat row selected, Image2Click runs first. On a filled row that hands over to
    // Image3Click, which empties the slot.
    if (ListBox2.ItemIndex() >= 0) Image2Click(this);
    // The count is read before Delete, so RemoveFriend gets the size the list had together with r
    // + 1, the 1-based number of the removed friend.
    const int count = ListBox1.Count();
    ListBox1.Delete(r);
    chat::RemoveFriend(Chat, r + 1, count);
    filesave();
    ListButtonLooks(false);
    ListBox1.SetItemIndex(-1);
}

// Selecting a friend enables the list buttons and selects his chat row when a slot holds him.
// Otherwise the chat list is left with no selection.
void TForm1::ListBox1MouseDown(ui::Control*, ui::MouseButton, int, int) {
    const int r = ListBox1.ItemIndex();
    if (r < 0) return;
    const std::string friendRow = ListBox1.Item(r);
    if (friendRow.empty()) return;
    ListButtonLooks(true);
    ListBox2.SetItemIndex(-1);
    const int chatRow = chat::ChatRowOfFriend(Rows(ListBox2), friendRow);
    if (chatRow >= 0) ListBox2.SetItemIndex(chatRow);
}

// The mirror of ListBox1MouseDown: an empty slot row disables the buttons, and a filled one
// selects the matching friend.
void TForm1::ListBox2MouseDown(ui::Control*, ui::MouseButton, int, int) {
    const int s = ListBox2.ItemIndex();
    if (s < 0) return;
    const std::string chatRow = ListBox2.Item(s);
    ListBox1.SetItemIndex(-1);
    if (chatRow.empty()) {
        ListButtonLooks(false);
        return;
    }
    const int friendRow = chat::FriendRowOfChatRow(Rows(ListBox1), chatRow);
    if (friendRow < 0) return;  // renamed since he was put in: nobody to select
    ListBox1.SetItemIndex(friendRow);
    ListButtonLooks(true);
}

void TForm1::ListBox1DblClick(ui::Control*) {
    const int r = ListBox1.ItemIndex();
    if (r < 0 || ListBox1.Item(r).empty()) return;
    Image2Click(this);
}

void TForm1::ListBox2Click(ui::Control*) {
    const int s = ListBox2.ItemIndex();
    if (s < 0 || ListBox2.Item(s).empty()) return;
    Image2Click(this);
    ListButtonLooks(true);
}

void TForm1::ListBox1KeyPress(ui::Control* sender, char& key) {
    if (key == kEnter) ListBox1DblClick(sender);
}

void TForm1::ListBox2KeyPress(ui::Control* sender, char& key) {
    if (key == kBackspace) ListBox2Click(sender);
}

// The filter gets the field's current length along with the key, and its result replaces the typed
// key.
void TForm1::Edit2KeyPress(ui::Control* sender, char& key) {
    key = chat::FilterNameKey(key, sender->Text().size());
    KeepInsertionAtEnd(sender);
}

void TForm1::Edit5KeyPress(ui::Control* sender, char& key) {
    key = chat::FilterAddressKey(key);
    KeepInsertionAtEnd(sender);
}
