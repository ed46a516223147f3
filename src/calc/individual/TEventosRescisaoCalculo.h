#pragma once

namespace pm {

class DbContext;
class IListaProblemas;
class TComponent;
class TObject;
class TfrSimples_VEK;
class Transaction;

// What saving an employee's calculation asks of the eSocial about his termination: the termination
// events when he is terminated in the competence, and, once the save has landed, the offer of his
// initial export when a terminated worker of an exporting company was never exported.
class TEventosRescisaoCalculo {
public:
    // The termination (S-2299) and the end of a worker without a link (S-2399) of the termination
    // of `competencia` (YYYYMM), in the save's transaction; nothing without one. Their problems go
    // to `lista` whether or not `mostra` asks them shown.
    static void Gera(Transaction& transacao, DbContext& db, TComponent* owner, IListaProblemas* lista, int empresa,
                     int colaborador, int competencia, bool mostra);
    static bool FaltaExportacaoInicial(Transaction& transacao, int empresa, int colaborador);
    // The question, and on Yes the export opened over the application's main form on the two edits.
    static void OfereceExportacaoInicial(TfrSimples_VEK& tela, TObject* edEmpresa, TObject* edColaborador);
};

}  // namespace pm
