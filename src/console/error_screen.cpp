/*
 * Frames the message for an error code between two banners and holds it on the screen until a key
 * comes.
 */
#include "console/error_screen.h"

#include "console/console_output.h"
#include "console/console_texts.h"
#include "job/error_codes.h"
#include "platform/console_keys.h"

namespace console {

void reportError(std::int32_t code) {
    endLines(2);
    showLine(ErrorBanner, 2);
    showLine(errorMessageFor(code), 2);
    endLines(2);
    showLine(ErrorBanner, 1);
    endLines(1);
    showLine(PressAnyKeyToContinue, 1);
    platform::getKey();
}

}  // namespace console
