// The desktop's computer opponent for versus games is the automatic player's
// (autoplay/versus_opponent.h), below the command-line tools that start it too.
#pragma once

#include "autoplay/versus_opponent.h"
