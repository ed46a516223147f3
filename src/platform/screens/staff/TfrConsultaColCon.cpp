/*
 * Shows the employees of one company in a lookup grid whose key is company plus employee code.
 * Empresa() works out the company from the edits of the opener, and FormShow passes it with the
 * competence to the manager kept in colaboradores_.
 */
#include "platform/screens/staff/TfrConsultaColCon.h"

#include "platform/core/CpfCnpj.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/staff/employees/TColaboradorCadMGR.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/veklink/THostContext.h"

namespace pm {

TfrConsultaColCon::TfrConsultaColCon(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de colaboradores");
    fcColaboradores = Add<TFieldsContainerFolha>("fcColaboradores");
    // Hidden from the user but still part of the key, so a chosen row identifies the company as
    // well as the employee.
    fcColaboradores->AddColuna("BDCODEMP", "Empresa").SetChave().SetVisivel(false);
    fcColaboradores->AddColuna("BDCODCOL", "Código").SetChave();
    fcColaboradores->AddColuna("BDNOMCOL", "Nome");
    fcColaboradores->AddColuna("BDCPFCOL", "CPF");
    fcColaboradores->AddColuna("BDDATAADMCOL", "Admissão");
    fcColaboradores->SetGrid(grGrid_Padrao_VEK);
    // Stored digits only; shown as the document is written.
    grGrid_Padrao_VEK->OnMostraDado = [](TObject*, const std::string& coluna, const DbValue&, std::string& texto) {
        // Only a value with exactly 11 digits is masked: 12345678901 becomes 123.456.789-01, while
        // an empty or shorter one is shown as it came.
        if (coluna == "BDCPFCOL" && StripDocumentMask(texto).size() == 11) texto = MaskCpf(texto);
    };
}

int TfrConsultaColCon::Empresa() const {
    // The opener hands its code edit first, then the edits it depends on.
    for (int i = 0; i < ListaObj().Count(); ++i)
        if (auto* edit = ListaObj().As<TEdit_Codigo_Padrao>(i); edit != nullptr && edit->Name() == "edCODEMP")
            return edit->ValorInteger();
    // Without an edCODEMP in the list, the first filled master of the destination edit gives the
    // company. Empty masters are passed over, and the host's company is the last resort.
    if (auto* edit = dynamic_cast<TEdit_Codigo_Padrao*>(Destino())) {
        for (TEdit_Codigo_Padrao* mestre : edit->MasterEdits())
            if (mestre != nullptr && mestre->ValorInformado()) return mestre->ValorInteger();
    }
    return Host().Empresa();
}

TDAOFactory* TfrConsultaColCon::SetDAOFactory() {
    colaboradores_ = Possui(TColaboradorCadMGR::CreateMgr(Servico<DbContext>(), this, false));
    return colaboradores_;
}

// The select needs the opener's list already set, because Empresa() reads it. A host competence of
// 0 means none is set, and the competence of the host's current date is used instead.
void TfrConsultaColCon::FormShow() {
    const TReferencia_VEK competencia = Host().WP_REFERENCIA() != 0 ? TReferencia_VEK(Host().WP_REFERENCIA())
                                                                    : TReferencia_VEK::OfDate(Host().DataAtual());
    colaboradores_->SelectConsulta(Empresa(), competencia);
    TfrConsulta_Padrao_VEK::FormShow();
}

}  // namespace pm
