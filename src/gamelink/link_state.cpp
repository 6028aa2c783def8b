/*
 * Defines the one process-wide link state, starting from its declared defaults.
 */
#include "gamelink/link_state.h"

LinkState Link;
