#pragma once
// What the tests of a person's multiple links share: the person's contracts and the organiser's
// rows as a line each.
#include <string>
#include <vector>

namespace pm {
class TfrOrganizaMultiplosVinculosTreeView;
namespace test {
class TestDatabase;

// A contract of the person with the CPF given ("Pessoa <code>", admitted on 03/02/2020, eSocial
// category 101), written from 01/2020 as the HR screens write it.
void ContratoDaPessoa(TestDatabase& db, int empresa, int codigo, const std::string& cpf, const char* salario = "5000,00");

// The organiser's rows: "order company code kind".
std::vector<std::string> LinhasDoOrganizador(TfrOrganizaMultiplosVinculosTreeView& tela);

}  // namespace test
}  // namespace pm
