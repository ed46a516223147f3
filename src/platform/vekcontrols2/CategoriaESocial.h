#pragma once
#include <algorithm>
#include <iterator>

namespace pm {

// Whether a worker of the eSocial category has an employment bond: his start is S-2200 and his end
// S-2299; every other worker starts with S-2300 and ends with S-2399. The employees (1xx) have one,
// and of the public agents (3xx) those the table of categories registers by S-2200 (effective and
// commission posts, elective mandates, temporary servants, the military ...); the other public
// agents (a servant holding a mandate, council members, conscripts, magistrates, instructors) have
// none.
inline bool CategoriaComVinculo(int categoria) {
    constexpr int kAgentesComVinculo[] = {301, 302, 303, 306, 307, 309, 310, 312, 314};
    return categoria / 100 == 1 ||
           std::find(std::begin(kAgentesComVinculo), std::end(kAgentesComVinculo), categoria) != std::end(kAgentesComVinculo);
}

}  // namespace pm
