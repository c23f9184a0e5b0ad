// autoply: plays one turn at random for the side to move in lorbo.sav.
#include "lorbo.h"

int main() { return lorbo::run_one_turn("autoply"); }
