#include "obligations/monthly/TfrProcessoDarfPIS.h"

#include <string>

#include "platform/db/DbContext.h"
#include "platform/paycontrols/guias/TDarfEmitidosFolhaPISMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"

namespace pm {
namespace {

struct TipoPIS {
    const char* texto;
    int tipoCalculo;
};
constexpr TipoPIS kTiposPIS[] = {{"Todos", 0},       {"Folha normal", 1},            {"Adiantamento 13º salário", 3},
                                 {"13º salário", 4}, {"Complemento 13º salário", 5}, {"Folha complementar", 7}};

constexpr const char* kPortaria139 =
    "Conforme ^Portaria 139 de 03/04/2020, em decorrência do ^COVID-19, o   prazo de pagamento da ^Contribuição para o ^PIS "
    "poderá ser postergado.\r\r^Deseja prorrogar o prazo para recolhimento em ";
struct Prorrogacao {
    int referencia;
    const char* pergunta;
};
const Prorrogacao kProrrogacoes[] = {
    {202003, "25/08/2020?"},
    {202004, "23/10/2020?"},
    {202005, nullptr},
};
constexpr const char* kPortaria245 =
    "Conforme ^Portaria 245 de 15/06/2020, em decorrência do ^COVID-19, o   prazo de pagamento da ^Contribuição para o ^PIS "
    "poderá ser postergado.\r\r^Deseja prorrogar o prazo para recolhimento em 25/11/2020?";

}  // namespace

TfrProcessoDarfPIS::TfrProcessoDarfPIS(TComponent* owner) : TfrProcesso_Darf_Padrao_Folha(owner) {
    SetCaption("Emissão de Darf PIS");
    lbTIPOFOLHA = Add<TLabel>("lbTIPOFOLHA");
    lbTIPOFOLHA->SetCaption("Tipo de folha:");
    cbTIPOFOLHA = Add<TComboBox>("cbTIPOFOLHA");
    cbTIPOFOLHA->SetStyle(TComboBoxStyle::csDropDownList);
    for (const TipoPIS& t : kTiposPIS) cbTIPOFOLHA->Items().Add(t.texto);
    cbTIPOFOLHA->SetItemIndex(0);
    cbTIPOFOLHA->OnExit = Method(this, &TfrProcessoDarfPIS::cbTIPOFOLHAExit);
    AntesDoPagamento({cbTIPOFOLHA});
    SetNameFormRel("frProcessoDarfPIS");
}

void TfrProcessoDarfPIS::FormCreate() {
    TfrProcesso_Darf_Padrao_Folha::FormCreate();
    FCabecalho.FImprimir = false;
    FRodape.FImprimir = false;
}

void TfrProcessoDarfPIS::SetCriaDaoFactory() { FDaoImposto = TDarfEmitidosFolhaPISMGR::CreateMGR(Servico<DbContext>(), this, true); }

TDarfEmitidosFolhaPISMGR& TfrProcessoDarfPIS::PIS() { return static_cast<TDarfEmitidosFolhaPISMGR&>(DaoImposto()); }

// Asked again at every exit: a "no" after a "yes" takes the postponement back.
void TfrProcessoDarfPIS::cbTIPOFOLHAExit(TObject*) {
    PIS().FProrrogacao = false;
    const int competencia = CompetenciaValida();
    for (const Prorrogacao& p : kProrrogacoes) {
        if (p.referencia != competencia) continue;
        const std::string pergunta = p.pergunta != nullptr ? std::string(kPortaria139) + p.pergunta : std::string(kPortaria245);
        PIS().FProrrogacao = DlgConfSimNao(this, pergunta) == mrYes;
    }
}

int TfrProcessoDarfPIS::ImpostoProposto(int, int) { return TDarfEmitidosFolhaPISMGR::kImposto; }

TDateTime_VEK TfrProcessoDarfPIS::VencimentoProposto(int empresa, int competencia) {
    return DaoImposto().VencimentoDaGuia(empresa, TTipoGuiaEmitida::DarfPIS, competencia);
}

void TfrProcessoDarfPIS::SetFiltroImposto() {
    TfrProcesso_Darf_Padrao_Folha::SetFiltroImposto();
    const int i = cbTIPOFOLHA->ItemIndex();
    FFiltro.tipoCalculo = i >= 0 && i < static_cast<int>(std::size(kTiposPIS)) ? kTiposPIS[i].tipoCalculo : 0;
    FFiltro.prorrogacaoPIS = PIS().FProrrogacao;
}

}  // namespace pm
