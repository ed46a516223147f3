#include "obligations/monthly/ConsultaCompensacaoGPS.h"

#include <algorithm>

#include "obligations/monthly/TfrLancamentoCompensacaoGPS.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/db/DbContext.h"
#include "platform/screens/paycontrols/TfrConsultaContabilizacao.h"
#include "platform/paycontrols/guias/TLancamentoCompensacaoGPSMGR.h"
#include "platform/ui/TForm.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TFieldsContainer.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/veklink/THostContext.h"

namespace pm::consulta_compensacao_gps {

void Colunas(TFieldsContainer& c, bool detalhada) {
    c.AddColuna("bdCODEMP", "Empresa").SetChave().SetVisivel(false);
    c.AddColuna("bdCHAVE", "Chave").SetChave();
    c.AddColuna("bdREFCGPS", "Referência").SetCompetencia();
    c.AddColuna("bdCODTPCC", "Centro de custo");
    c.AddColuna("bdNOMETOM", "Nome");
    c.AddColuna("bdREFINICGPS", "Mês inicial").SetCompetencia();
    c.AddColuna("bdREFFIMCGPS", "Mês final").SetCompetencia();
    c.AddColuna("bdPERCGPS", detalhada ? "Compensação (%)" : "Perc. de compensação").SetDecimais(4);
    c.AddColuna("bdVALDESCCGPS", "Valor do desconto").SetDecimais(2);
    if (detalhada) c.AddColuna("BDDISPONIVEL", "Valor restante").SetDecimais(2);
    c.AddColuna("bdOBSCGPS", "Observação");
}

int EmpresaDaTela(const TComponent* owner) {
    const auto* chave = dynamic_cast<const TEdit_Codigo_Padrao*>(owner);
    if (chave == nullptr) return 0;
    const auto masters = chave->MasterEdits();
    const auto* empresa = masters.empty() ? nullptr : dynamic_cast<const TEdit_Codigo_Search_VEK*>(masters.front());
    return empresa != nullptr && empresa->ValorInformado() ? empresa->ValorInteger() : 0;
}

void AbreContabilizacao(TForm& tela, const TGrid_Padrao_VEK& grade, int registro) {
    if (registro < 0) return;
    TfrConsultaContabilizacao::pAbreConsultaContabilizacaoSQLComp(
        tela, TLancamentoCompensacaoGPSMGR::kSqlContabilizacao,
        {grade.Valor(registro, "bdCODEMP").AsInt32(), grade.Valor(registro, "bdCHAVE").AsInt32()});
}

// The stored competence's first day decides (a 13th's, December's).
std::string Bloqueio(TForm& tela, const TGrid_Padrao_VEK& grade, int registro) {
    const int empresa = grade.Valor(registro, "bdCODEMP").AsInt32();
    const int competencia = grade.Valor(registro, "bdREFCGPS").AsInt32();
    THostContext& host = HostOf(tela);
    if (competencia <= 0 ||
        !TemBloqueioContabil_E_Lancamentos(host.Servico<DbContext>(), empresa, std::min(competencia, competencia / 100 * 100 + 12),
                                           TfrLancamentoCompensacaoGPS::kRecurso, host.Usuario().codigo))
        return {};
    return TfrLancamentoCompensacaoGPS::MensagemBloqueio(host.Usuario().nome);
}

}  // namespace pm::consulta_compensacao_gps
