#pragma once

namespace pm {

// Workers of the eSocial categories 1xx have an employment bond: their start is S-2200 and their
// end S-2299; every other worker starts with S-2300 and ends with S-2399.
inline bool CategoriaComVinculo(int categoria) { return categoria / 100 == 1; }

}  // namespace pm
