#pragma once
// What the tests of a person's multiple links share: the organiser's rows as a line each.
#include <string>
#include <vector>

namespace pm {
class TfrOrganizaMultiplosVinculosTreeView;
namespace test {
// The organiser's rows: "order company code kind".
std::vector<std::string> LinhasDoOrganizador(TfrOrganizaMultiplosVinculosTreeView& tela);

}  // namespace test
}  // namespace pm
