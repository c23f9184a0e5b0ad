// The choice tests draw nothing: the engine's show_screen is a no-op here.
#include "lorbo.h"

namespace lorbo {
void show_screen(int16, int16, int16, int16) {}
}  // namespace lorbo
