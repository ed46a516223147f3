/*
 * Shows the holidays in a lookup grid keyed by code, turning two stored columns into readable
 * text. The manager made in SetDAOFactory is kept in feriados_, and FormCreate queries through it
 * once the base has been created.
 */
#include "platform/screens/staff/TfrConsultaFeriados.h"

#include "platform/staff/events/TFeriadosMGR.h"

namespace pm {

TfrConsultaFeriados::TfrConsultaFeriados(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de feriados");
    fcFeriados = Add<TFieldsContainerFolha>("fcFeriados");
    fcFeriados->AddColuna("BDCODFERI", "Código").SetChave();
    fcFeriados->AddColuna("BDDESCFERI", "Descrição");
    fcFeriados->AddColuna("BDDATAFERI", "Data");
    fcFeriados->AddColuna("BDMESDIAFERI", "Todo ano");
    fcFeriados->AddColuna("BDABRANGENCIA", "Abrangência");
    fcFeriados->AddColuna("BDSIGLAUF", "Estado");
    fcFeriados->AddColuna("BDNOMCID", "Cidade");
    fcFeriados->AddColuna("BDDESCSINTRAB", "Sindicato");
    fcFeriados->AddColuna("BDFERIBANC", "Bancário");
    fcFeriados->SetGrid(grGrid_Padrao_VEK);
    grGrid_Padrao_VEK->OnMostraDado = [](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        // Four characters are split in the middle, in the order they are stored: "0707" is shown
        // as "07/07". A null or a value of another length keeps the text it came with, so holidays
        // without a yearly date are left alone.
        if (coluna == "BDMESDIAFERI" && !valor.IsNull() && valor.AsString().size() == 4)
            texto = valor.AsString().substr(0, 2) + "/" + valor.AsString().substr(2, 2);
        else if (coluna == "BDFERIBANC")
            texto = valor.AsFlag() ? "Sim" : "Não";
    };
}

TDAOFactory* TfrConsultaFeriados::SetDAOFactory() {
    feriados_ = Possui(TFeriadosMGR::CreateMgr(Servico<DbContext>(), this, false));
    return feriados_;
}

void TfrConsultaFeriados::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    feriados_->GetConsultaFeriados();
}

}  // namespace pm
