#include "obligations/monthly/TfrConsultaImpostos.h"

#include "platform/paycontrols/guias/TImpostoMGR.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrConsultaImpostos::TfrConsultaImpostos(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de impostos");
    fcImpostos = Add<TFieldsContainerFolha>("fcImpostos");
    fcImpostos->AddColuna("BDCODIMP", "Código").SetChave();
    fcImpostos->AddColuna("BDDESCIMP", "Descrição");
    fcImpostos->AddColuna("BDCODREC", "Código de pagamento/receita");
    fcImpostos->AddColuna("BDDOCARRECADACAO", "Documento");
    fcImpostos->AddColuna("BDDIAVENCTO", "Dia de vencimento");
    fcImpostos->SetGrid(grGrid_Padrao_VEK);
    grGrid_Padrao_VEK->OnMostraDado = [](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        if (coluna == "BDDOCARRECADACAO")
            texto = valor.IsNull() ? std::string() : TImpostoMGR::NomeDocumento(valor.AsInt32());
        else if (coluna == "BDDIAVENCTO" && (valor.IsNull() || valor.AsInt32() == 0))
            texto.clear();
    };
}

TDAOFactory* TfrConsultaImpostos::SetDAOFactory() {
    impostos_ = Possui(TImpostoMGR::CreateMgr(Servico<DbContext>(), this, false));
    return impostos_;
}

void TfrConsultaImpostos::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    impostos_->GetConsultaImpostos(std::nullopt);
}

// The field it was opened from takes the taxes of one document: those are the ones listed.
void TfrConsultaImpostos::SetListaObj(const TListaObj& lista) {
    TfrConsulta_Padrao_VEK::SetListaObj(lista);
    const auto* edit = dynamic_cast<const TEdit_Codigo_Search_VEK*>(Destino());
    if (edit == nullptr) return;
    const auto documento = TImpostoMGR::DocumentoDaVisao(edit->Tabela());
    if (!documento) return;
    impostos_->GetConsultaImpostos(documento);
    RefreshGrid();
}

}  // namespace pm
