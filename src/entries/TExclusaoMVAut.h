#pragma once
#include <string>
#include <vector>

namespace pm {

class TKPXF_MVAUTMGR;

// What deleting an automation of the multiple links undoes: the entries it wrote, those of exactly
// its period (an open end stored as 0), of the CPF's contracts (of the normal payroll: the 13th
// salary's are typed by hand) and of its self-employed registrations.
class TExclusaoMVAut {
public:
    struct Entrada {
        bool terceiro = false;  // a self-employed registration's, else a contract's
        int empresa = 0;        // the contract's company
        int idEmpresa = 0;      // the company a registration's entry is of
        int cadastro = 0;       // the contract or the registration
        int codigo = 0;
        std::string cnpj;  // the responsible employer's
    };

    // The automation's entries, read apart from the deletion.
    static std::vector<Entrada> Entradas(const TKPXF_MVAUTMGR& automacoes, const std::string& cpf, int inicial, int final);
    // Deletes the entry in the deletion's transaction, the automations' manager's: a registration's
    // of its own company only, as the code repeats at other companies.
    static void Exclui(TKPXF_MVAUTMGR& automacoes, const Entrada& entrada);
};

}  // namespace pm
