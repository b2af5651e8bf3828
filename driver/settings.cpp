// settings.cpp - the one global settings record.
#include "settings.h"

RunSettings Settings;
