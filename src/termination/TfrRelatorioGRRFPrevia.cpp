/*
 * Collects the company, employee and competence filters, loads the FGTS figures of the stored
 * previews for that one month and lets the base form print them. The click handler builds a fresh
 * valores_ and runs its load before handing over to the base preview, and MontaRelatorio draws
 * from that same object, so a successful load has to come first.
 */
#include "termination/TfrRelatorioGRRFPrevia.h"

#include "platform/db/DbContext.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "termination/NomeExportacaoGRRF.h"
#include "termination/TRelatorioValoresGRRF.h"

namespace pm {

TfrRelatorioGRRFPrevia::TfrRelatorioGRRFPrevia(TComponent* owner) : TfrRelatorio_Colaborador_Padrao_RH(owner) {
    SetCaption("Relatório de valores para ^GRRF prévia");
    SetNameFormRel("TfrRelatorioGRRFPrevia");
    lbCompetencia = Add<TLabel>("lbCompetencia");
    lbCompetencia->SetCaption("Competência:");
    edCompetencia = Add<TEdit_Competencia_VEK>("edCompetencia");
    BackgroundText("PRÉVIA    ");
}

// Defined here because the header only forward-declares TRelatorioValoresGRRF, and unique_ptr
// needs the complete type to delete it.
TfrRelatorioGRRFPrevia::~TfrRelatorioGRRFPrevia() = default;

void TfrRelatorioGRRFPrevia::spPreviaImpressaoClick(TObject* sender) {
    if (edCompetencia->IsEmpty() || edCompetencia->GetData_AnoMesBD() == 0) {
        Informa("Competência não informada!");
        return;
    }
    setExportFileName(NomeExportacaoGRRF(EmpresaInformada(), "RELGRRFPREVIA"));
    TFiltrosReciboRescisao f;
    f.empresas = Filtro(edCODEMP);
    f.colaboradores = Filtro(edCODCOLCON);
    // One month is both ends of the range, so May gives May to May.
    f.refIni = f.refFim = edCompetencia->GetData_AnoMesBD();
    f.ordemAlfabetica = OrdemAlfabetica();
    // Kept in a member, since MontaRelatorio reads it after this load; a new object per click
    // leaves no rows of an earlier run.
    valores_ = std::make_unique<TRelatorioValoresGRRF>(Servico<DbContext>(), TRelatorioGRRF::Previa);
    if (!valores_->Carrega(f)) {
        Informa("Não há dados a serem impressos!");
        return;
    }
    TfrRelatorio_Colaborador_Padrao_RH::spPreviaImpressaoClick(sender);
    MostraResultadoSaida(*Inconsistencias_Padrao_Rel);
}

void TfrRelatorioGRRFPrevia::MontaRelatorio(report::Report& relatorio) { valores_->Monta(relatorio); }

}  // namespace pm
