#pragma once
#include <string>

namespace pm {

class TComponent;
class TForm;

// What the table screens hand to the download of official tables ("TfrProcessoImportacaoTabelas"):
// the kind of table, and for the tables that have one, its code.
enum class TTabelaImportacao { Inss = 1, Ir = 2, SalarioFamilia = 3, SalarioMinimo = 4, Selic = 5, IrReducao = 6 };

class TEdit_Competencia_VEK;

// The offer a table screen makes when a new competence is started: the person may fetch it from
// the table services instead of typing it. The competence of the offer accepted is the one the
// download is opened for, also after the screen has put back the row it had started.
class TableDownloadOffer {
public:
    // True when the person would rather fetch the competence of `competencia` than type it.
    bool Oferece(const TComponent& tela, const TEdit_Competencia_VEK& competencia);
    // The competence to fetch (YYYYMM): the offer's, once, or the one `competencia` holds now; 0 when none.
    int Competencia(const TEdit_Competencia_VEK& competencia);

private:
    int aceita_ = 0;
};

// Opens the download with the kind (and code) already chosen and, when `competencia` (YYYYMM) is
// given, that competence to fetch; the open screen, or nullptr when it did not open (the loader
// told the person why).
TForm* AbreImportacaoTabelas(TComponent* tela, TTabelaImportacao tabela, const std::string& codigo = {},
                             int competencia = 0);

}  // namespace pm
