#pragma once
#include <string>

namespace pm {

class TControl;

// What a person set in a control, as text: a check box 'TRUE' or 'FALSE', a combo box or a radio
// group its item's position, any other control its text.
std::string ValorDoControle(const TControl& controle);

}  // namespace pm
