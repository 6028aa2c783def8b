/*
 * Defines the one ChatState object that chat_state.h declares extern.
 */
#include "chat/chat_state.h"

ChatState Chat;
