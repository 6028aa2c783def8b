#pragma once
// Resource ids shared by the resource script and the code.
#define IDI_PALAVERIX 1
