#pragma once
#include <string>
#include <vector>

namespace pm {

class DbContext;

// The warnings about the employee's multiple employment links at the end of a run of an
// individual calculation screen (the normal payroll or the 13th salary), and whether the
// calculation may then be confirmed.
class TAvisosMultiplosVinculos {
public:
    struct TAviso {
        std::string texto;
        // Of the link's warning, what the screen attaches for the person to organise the links.
        std::string cpf;
        int referencia = 0;
    };
    struct TResultado {
        std::vector<TAviso> avisos;
        bool podeConfirmar = true;
    };

    // The kinds whose links are checked, as the links record them (BDTIPOCALC).
    enum TTipoCalculo : int { tcFolhaNormal = 0, tc13Salario = 1 };

    // `demitidoNoMes`: the run found the employee terminated in the competence, whose termination
    // reverses the order in which the links are calculated.
    static TResultado Verifica(DbContext& db, int empresa, int colaborador, int referencia, bool demitidoNoMes,
                               TTipoCalculo tipo = tcFolhaNormal);
};

}  // namespace pm
