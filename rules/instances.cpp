// Every way of playing the generator knows, compiled once here so that the
// library itself is built and checked whole.
#include "generator.h"
#include "geometry.h"
#include "perft.h"

namespace lorbo::rules {

template class perft_counter<house_traits, board8>;
template class perft_counter<english_traits, board8>;
template class perft_counter<russian_traits, board8>;
template class perft_counter<international_traits, board8>;
template class perft_counter<international_traits, board10>;
template class perft_counter<international_traits, board12>;

}  // namespace lorbo::rules
