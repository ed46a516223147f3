#include "platform/paycontrols/rescisao/TRegrasMotivoRescisao.h"

#include <algorithm>
#include <array>

namespace pm {
namespace {

// eSocial reason, employer's notice, employee's notice, half notice, 13th, proportional
// vacation, half of those, fixed-term indemnity.
constexpr std::array<TRegrasMotivoRescisao, 10> kRegras{{
    {1, false, false, false, false, false, false, 0},  // dismissal with cause (TST Súmula 171)
    {2, true, false, false, true, true, false, 0},     // dismissal without cause
    {3, false, false, false, true, true, false, 1},    // early end of a fixed term by the employer
    {4, false, false, false, true, true, false, -1},   // early end of a fixed term by the employee
    {5, true, false, true, true, true, true, 0},       // reciprocal fault (art. 484)
    {6, false, false, false, true, true, false, 0},    // end of a fixed-term contract
    {7, false, true, false, true, true, false, 0},     // resignation (TST Súmulas 157, 261)
    {10, false, false, false, true, true, false, 0},   // death of the employee
    {17, true, false, false, true, true, false, 0},    // indirect termination (art. 483)
    {33, true, false, true, true, true, false, 0},     // agreement of art. 484-A
}};

}  // namespace

const TRegrasMotivoRescisao* RegrasMotivoRescisao(int codMotESocial) {
    const auto it = std::find_if(kRegras.begin(), kRegras.end(),
                                 [&](const TRegrasMotivoRescisao& r) { return r.codMotESocial == codMotESocial; });
    return it == kRegras.end() ? nullptr : &*it;
}

}  // namespace pm
