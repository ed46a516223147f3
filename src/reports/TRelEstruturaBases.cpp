#include "reports/TRelEstruturaBases.h"

namespace pm {

void TRelEstruturaBases::MontaLista() {
    // There is no INSS of the 13th-salary advance (it is withheld with the 13th salary) and no IR
    // base of the vacation apart.
    static const struct {
        const char* campo;
        const char* descricao;
        int tipo;
    } kLinhas[] = {
        {"BDFGTSFN", "FGTS folha normal", kImposto},
        {"BDFGTS13FN", "FGTS 13º salário rescisão", kImposto},
        {"BDFGTSA13", "FGTS adiantamento de 13º salário", kImposto},
        {"BDFGTS13", "FGTS 13º salário", kImposto},
        {"BDFGTSC13", "FGTS complemento de 13º salário", kImposto},
        {"BDFGTSFA", "FGTS folha avulsa", kImposto},
        {"BDBFGTSFN", "Base de FGTS folha normal", kBase},
        {"BDBFGTS13FN", "Base de FGTS 13º salário rescisão", kBase},
        {"BDBFGTSA13", "Base de FGTS adiantamento de 13º salário", kBase},
        {"BDBFGTS13", "Base de FGTS 13º salário", kBase},
        {"BDBFGTSC13", "Base de FGTS complemento de 13º salário", kBase},
        {"BDBFGTSFA", "Base de FGTS folha avulsa", kBase},
        {"BDINSSFN", "INSS folha normal", kImposto},
        {"BDINSS13FN", "INSS 13º salário rescisão", kImposto},
        {"BDINSS13", "INSS 13º salário", kImposto},
        {"BDINSSC13", "INSS complemento de 13º salário", kImposto},
        {"BDINSSFA", "INSS folha avulsa", kImposto},
        {"BDBINSSFN", "Base de INSS folha normal", kBase},
        {"BDBINSS13FN", "Base de INSS 13º salário rescisão", kBase},
        {"BDBINSS13", "Base de INSS 13º salário", kBase},
        {"BDBINSSC13", "Base de INSS complemento de 13º salário", kBase},
        {"BDBINSSFA", "Base de INSS folha avulsa", kBase},
        {"BDIRRFFN", "IR folha normal", kImposto},
        {"BDIRRF13FN", "IR 13º salário rescisão", kImposto},
        {"BDIRRFFEFN", "IR férias", kImposto},
        {"BDIRRF13", "IR 13º salário", kImposto},
        {"BDIRRFC13", "IR complemento de 13º salário", kImposto},
        {"BDIRRFFA", "IR folha avulsa", kImposto},
        {"BDBIRRFFN", "Base de IR folha normal", kBase},
        {"BDBIRRF13FN", "Base de IR 13º salário rescisão", kBase},
        {"BDBIRRF13", "Base de IR 13º salário", kBase},
        {"BDBIRRFC13", "Base de IR complemento de 13º salário", kBase},
        {"BDBIRRFFA", "Base de IR folha avulsa", kBase},
        {"BDBRAISFN", "Base Rais folha normal", kBase},
        {"BDBRAISFA", "Base Rais folha avulsa", kBase},
    };
    FLista.clear();
    int codigo = 0;
    for (const auto& l : kLinhas) FLista.push_back({++codigo, l.campo, l.descricao, l.tipo});
}

}  // namespace pm
