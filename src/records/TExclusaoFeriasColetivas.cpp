/*
 * Deletes collective vacations together with their portal rows, redeclares the start of the
 * employees affected and writes a log line. Exclui runs these steps through one transaction and
 * commits once at the end, so the log line is stored along with the deletion it describes.
 */
#include "records/TExclusaoFeriasColetivas.h"

#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/ferias/TKPX_EMP_TFERIAS_COLETIVASMGR.h"
#include "platform/staff/portal/TClassNORDASocial_Ferias.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols2/DeclaraInicioTrabalhador.h"

namespace pm {

TExclusaoFeriasColetivas::TExclusaoFeriasColetivas(DbContext& db, TComponent* owner)
    : db_(db),
      owner_(owner),
      ferias_(std::make_unique<TKPX_EMP_TFERIAS_COLETIVASMGR>(db, owner)),
      portal_(std::make_unique<TClassNORDASocial_Ferias>("Consulta de férias coletivas")) {}

// Defined here because the unique_ptr members need their complete types to be destroyed, and the
// header only declares them.
TExclusaoFeriasColetivas::~TExclusaoFeriasColetivas() = default;

std::string TExclusaoFeriasColetivas::Exclui(const TFiltroFeriasColetivas& filtro, const std::string& inicio, TLogEvent& log,
                                             IListaProblemas& problemas) {
    Transaction t(db_.Connection(), db_.WriteOptions());
    // The filter has to be set before the portal deletion, which receives only the transaction.
    portal_->SetFiltro(filtro);
    portal_->ExcluiTabelaNORDASocialFiltro(t);
    // This call must precede the loop and the log: both use what it leaves behind, the employees
    // removed and the vacation's dates.
    const std::string removidos = ferias_->ExcluirWhere(t, filtro, problemas);
    // the start of each removed employee declared again when his start event declared the vacation
    for (const int colaborador : ferias_->GetColaboradoresExcluidos())
        DeclaraInicioTrabalhador(t, db_, owner_, problemas, filtro.empresa, colaborador, ferias_->GetINIFER(), ferias_->GetFIMFER());
    log.InicializaVariaveis(true);
    // When nothing was removed no log line is written, but the transaction is still committed.
    if (!removidos.empty()) {
        log.SetTipoAcao(taExclusao);
        log.SetDadosPrincipais("BDCODEMP", filtro.empresa);
        log.AddAcao("Cálculo férias coletivas");
        log.AddAcao("Colaborador(es): " + removidos);
        log.AddAcao(inicio);
        // Zero days means the filter did not narrow by days, so the log leaves them out.
        if (filtro.dias > 0) log.AddAcao("Dias de gozo: " + std::to_string(filtro.dias));
        const SqlCommand linha = log.ComandoLogger();
        t.Execute(linha.sql, linha.params);
    }
    t.Commit();
    log.InicializaVariaveis(true);
    return removidos;
}

}  // namespace pm
