#include "termination/TGravaRescisaoCalculo.h"

#include "platform/db/UnitOfWork.h"
#include "platform/vekcontrols2/TevtExclusaoZorel.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "termination/TManutencaoRescisao.h"

namespace pm {

void TGravaRescisaoCalculo::Grava(DbContext& db, TComponent* owner, TManutencaoRescisao& rescisao, const TDadosRescisao& dados,
                                  int empresa, int colaborador, const TDateTime_VEK& excluirEventosDe) {
    UnitOfWork gravacao(db);
    rescisao.Grava(gravacao.Transacao(), dados);
    if (!excluirEventosDe.IsEmpty())
        ExcluiEventosESocial(gravacao.Transacao(), db, owner, empresa, colaborador, excluirEventosDe);
    gravacao.Commit();
}

void TGravaRescisaoCalculo::Exclui(DbContext& db, TComponent* owner, TManutencaoRescisao& rescisao, int empresa,
                                   int colaborador, const TDateTime_VEK& excluirEventosDe) {
    UnitOfWork exclusao(db);
    rescisao.Exclui(exclusao.Transacao());
    if (!excluirEventosDe.IsEmpty())
        ExcluiEventosESocial(exclusao.Transacao(), db, owner, empresa, colaborador, excluirEventosDe);
    exclusao.Commit();
}

void TGravaRescisaoCalculo::GravaErrosAutomaticos(DbContext& db, int64_t chave, const std::string& erros) {
    UnitOfWork gravacao(db);
    gravacao.Execute("update KXPF_EMP_CALC_AUTO_PREV_RESC set BDERRO = ?, BDMSGERRO = ? where BDCHAVE = ?",
                     {std::string("TRUE"), erros, chave});
    gravacao.Commit();
}

void TGravaRescisaoCalculo::ExcluiEventosESocial(Transaction& t, DbContext& db, TComponent* owner, int empresa,
                                                 int colaborador, const TDateTime_VEK& data) {
    for (int tipo : {kEvtS2299, kEvtS2399}) {
        TevtExclusaoZorel exclusao(db, owner);
        exclusao.SetTransacao(t);
        exclusao.SetCodigoEmpresa(empresa);
        exclusao.SetCodigoColaborador(colaborador);
        exclusao.FDataEvento = data;
        exclusao.Execute(tipo);
    }
}

}  // namespace pm
