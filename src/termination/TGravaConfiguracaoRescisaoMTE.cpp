#include "termination/TGravaConfiguracaoRescisaoMTE.h"

#include "platform/dao/TDAOFactory.h"
#include "platform/db/UnitOfWork.h"
#include "platform/staff/managers/TConfigVerbasMGR.h"

namespace pm {

void TGravaConfiguracaoRescisaoMTE::Restaura(DbContext& db, const std::function<void(TEtapaRestauraMTE)>& aposComando,
                                             const SqlCommand& auditoria) {
    UnitOfWork restauracao(db);
    RestauraConfiguracaoRescisaoMTE(restauracao.Transacao(), aposComando);
    restauracao.Execute(auditoria.sql, auditoria.params);
    restauracao.Commit();
}

void TGravaConfiguracaoRescisaoMTE::GravaVerbas(DbContext& db, TConfigVerbasMGR& lista, int64_t chave,
                                                const SqlCommand* auditoria) {
    UnitOfWork gravacao(db);
    lista.DeleteConfigVerbas(gravacao.Transacao(), chave);
    for (lista.First(); !lista.Eof(); lista.Next())
        lista.InsertConfigVerbas(gravacao.Transacao(), chave, lista.FN(TConfigVerbasMGR::kColunaCodigo).AsInteger());
    if (auditoria != nullptr) gravacao.Execute(auditoria->sql, auditoria->params);
    gravacao.Commit();
}

}  // namespace pm
