#pragma once
// The friend table and the chat slots: process-wide state of the main window's
// module, indexed from 1 as the program numbers friends and slots.
#include "chat/logic/chat_tables.h"

extern ChatState Chat;
