// Every popup class of the game screen, for code that handles them all.
#pragma once

#include "screens/popups/exit_popup.h"
#include "screens/popups/itembuy_popup.h"
#include "screens/popups/message_popup.h"
#include "screens/popups/nogold_popup.h"
#include "screens/popups/pause_popup.h"
#include "screens/popups/result_popup.h"
#include "screens/popups/review_popup.h"
#include "screens/popups/shop_popup.h"
#include "state/codes.h"
