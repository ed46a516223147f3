/*
 * Swaps a calculation's detail lines inside one UnitOfWork, counting a line per item inserted;
 * empty lists still commit and give 0.
 */
#include "entries/TGravacaoDetalhePlanoSaude.h"

#include "platform/db/UnitOfWork.h"

namespace pm {

int TGravacaoDetalhePlanoSaude::Grava(DbContext& db, int tipo, const TVerbaDetalheMGR::TChave& chave, const std::set<int>& verbasExcluidas,
                                      const std::vector<TListaVerbasValOpSaudeCalculo::TVerba>& verbas) {
    UnitOfWork gravacao(db);
    Transaction& t = gravacao.Transacao();
    // Old lines go first, so that a verba present in both arguments loses its earlier lines before
    // its new ones are inserted.
    for (int verba : verbasExcluidas) TVerbaDetalheMGR::ExcluiGerados(t, tipo, chave, verba);
    int linhas = 0;
    for (const auto& verba : verbas)
        for (const auto& item : verba.itens) {
            TVerbaDetalheMGR::Insere(t, tipo, chave, verba.codigo, item.valor, TVerbaDetalheMGR::kTipoDetalhePlanoSaude, item.descricao,
                                     item.chave);
            ++linhas;
        }
    gravacao.Commit();
    return linhas;
}

}  // namespace pm
