/*
 * Generates the initial eSocial events of one worker and marks him as exported. SetListaObj can
 * fill the company and the worker from the opening screen, and spOKClick does the work in a single
 * transaction: it picks the start event by the worker's category, runs it, runs the termination
 * generators when a termination is recorded, and commits only if no error was listed.
 * ExecutaSemTela presses the same button for an unattended run and learns the outcome through
 * exportou_, or through the screen having closed.
 */
#include "esocial/events/TfrProcessoExportacaoInicialeSocial.h"

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Events.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TWeakRef.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols2/CategoriaESocial.h"
#include "platform/vekcontrols2/TevtAdmissaoZorel.h"
#include "platform/vekcontrols2/TevtDesligZorel.h"
#include "platform/vekcontrols2/TevtTSVInicioZorel.h"
#include "platform/vekcontrols2/TevtTSVTerminoZorel.h"
#include "platform/vekcontrols2/ValorPorCompetencia.h"

namespace pm {
namespace {

constexpr int kUltimaCompetencia = 999912;  // the category in force today

}  // namespace

TfrProcessoExportacaoInicialeSocial::TfrProcessoExportacaoInicialeSocial(TComponent* owner) : TfrSimples_VEK(owner) {
    SetCaption("Exportação inicial do eSocial");
    lbCODEMP = Add<TLabel>("lbCODEMP");
    lbCODEMP->SetCaption("Empresa:");
    edCODEMP = Add<TEdit_Codigo_Search_VEK>("edCODEMP");
    edCODEMP->SetPesquisaEmpresas();
    lbCODCOL = Add<TLabel>("lbCODCOL");
    lbCODCOL->SetCaption("Colaborador:");
    edCODCOL = Add<TEdit_Codigo_Search_VEK>("edCODCOL");
    edCODCOL->SetPesquisa("VW_KPX_EMP_TCOLCON_CAD", "BDCODCOL", "BDNOMCOL");
    // The worker search depends on the company edit as its master.
    edCODCOL->SetMasterEdit(edCODEMP);
    spOK = Add<TSpeedButton>("spOK");
    spOK->SetCaption("Exportar");
    spOK->SetHint("Gerar os eventos não periódicos do colaborador");
    spOK->OnClick = Method(this, &TfrProcessoExportacaoInicialeSocial::spOKClick);
    Inconsistencias = Add<TInconsistencias_VEK>("Inconsistencias");
    Inconsistencias->SetCaption("Inconsistências da exportação");
}

void TfrProcessoExportacaoInicialeSocial::SetListaObj(const TListaObj& lista) {
    TfrSimples_VEK::SetListaObj(lista);
    // The list is read by position: the company first, then the worker. The company is filled
    // first because it is the master of the worker edit. A shorter list, an item of another type
    // or an empty edit leaves the matching field as it was.
    TEdit_Codigo_Search_VEK* destinos[] = {edCODEMP, edCODCOL};
    for (int i = 0; i < 2 && i < lista.Count(); ++i)
        if (const auto* origem = lista.As<TEdit_Codigo_Padrao>(i); origem != nullptr && origem->ValorInformado()) {
            destinos[i]->Vale(origem->ValorInteger());
            destinos[i]->AtualizaDescricao();
        }
}

void TfrProcessoExportacaoInicialeSocial::spOKClick(TObject*) {
    // Reset first, so that each early return below reports a failure even after an earlier
    // success.
    exportou_ = false;
    if (!edCODEMP->ValorInformado() || !edCODCOL->ValorInformado()) {
        DlgInfOk(this, "Informe a empresa e o colaborador.");
        return;
    }
    const int empresa = edCODEMP->ValorInteger(), colaborador = edCODCOL->ValorInteger();
    DbContext& db = Servico<DbContext>();
    // The list is emptied so that errors of a previous attempt do not block this one.
    Inconsistencias->Clear();
    Transaction t(db.Connection(), db.WriteOptions());
    const DbValue categoria =
        ValorPorCompetencia(t, "BDCATEGORIAESOCIAL", "KPXF_EMP_TCOLCON_FGTSGPS", empresa, colaborador, kUltimaCompetencia);
    // A worker with no category recorded is treated as having an employment bond, and so gets the
    // admission event.
    const bool comVinculo = categoria.IsNull() || CategoriaComVinculo(categoria.AsInt32());
    // Every generator works inside the same transaction and reports to the same list, so one error
    // check after all of them covers the whole export.
    const auto prepara = [&](TevtPadraoVEK& evento, int referencia) {
        evento.SetTransacao(t);
        evento.FCodigoEmpresa = empresa;
        evento.FCodigoColaborador = colaborador;
        evento.FReferencia = referencia;
        evento.FInconformidade = Inconsistencias;
    };
    const DbRows colcon = t.Query("select BDDATAADMCOL from KPX_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?",
                                  {empresa, colaborador});
    // A missing worker row or a null admission date gives reference 0.
    const int admissao = colcon.rows.empty() || colcon.rows.front()[0].IsNull() ? 0 : colcon.rows.front()[0].AsDate().GetAnoMes();
    std::unique_ptr<TevtPadraoVEK> inicio;
    // Only one start event is made: admission for a category with a bond, the TSV start for the
    // others.
    if (comVinculo) inicio = std::make_unique<TevtAdmissaoZorel>(db, this);
    else inicio = std::make_unique<TevtTSVInicioZorel>(db, this);
    prepara(*inicio, admissao);
    inicio->ExecuteColCon_Terc(true);
    const DbRows rescisao = t.Query("select BDREFRESCISAO from KPX_EMP_TRESCISAO where BDCODEMP = ? and BDCODCOL = ?",
                                    {empresa, colaborador});
    // A null termination reference counts as no termination.
    if (!rescisao.rows.empty() && !rescisao.rows.front()[0].IsNull()) {
        TevtDesligZorel desligamento(db, this);
        TevtTSVTerminoZorel termino(db, this);
        // Both termination generators run whatever comVinculo says; this method does not choose
        // between them.
        for (TevtPadraoVEK* evento : {static_cast<TevtPadraoVEK*>(&desligamento), static_cast<TevtPadraoVEK*>(&termino)}) {
            prepara(*evento, rescisao.rows.front()[0].AsInt32());
            evento->ExecuteColCon_Terc(true);
        }
    }
    // An event a generator could not make leaves the worker to export again: nothing is kept, the
    // list tells why.
    if (Inconsistencias->TemErros()) {
        Inconsistencias->Execute();
        return;
    }
    // The mark is written in the transaction of the events, so the worker cannot be left marked
    // without them, nor the events kept without the mark.
    t.Execute("update KPX_EMP_TCOLCON set BDEXPINIESOCIALNPERIO = 'TRUE' where BDCODEMP = ? and BDCODCOL = ?",
              {empresa, colaborador});
    t.Commit();
    // Set only after the commit, so true means the export was stored.
    exportou_ = true;
    // Errors have already returned above, so whatever is still listed did not prevent the export
    // and is shown for information.
    if (Inconsistencias->Count() > 0) Inconsistencias->Execute();
    DlgInfOk(this, "Exportação inicial do colaborador " + std::to_string(colaborador) + " realizada.");
    // Closing comes last because the screen may not outlive it.
    Close();
}

bool TfrProcessoExportacaoInicialeSocial::ExecutaSemTela() {
    exportou_ = false;
    // The weak reference is taken before the click, since afterwards the members of this object
    // may no longer be read directly.
    const TWeakRef<TForm> tela(this);
    spOK->UserClick();
    // The screen closes itself once the export is kept, and may be gone by now.
    const auto* aberta = static_cast<const TfrProcessoExportacaoInicialeSocial*>(tela.Get());
    // Within spOKClick only the successful path closes the screen, so a screen that is gone counts
    // as exported. One still there answers with its flag.
    return aberta == nullptr || aberta->exportou_;
}

}  // namespace pm
