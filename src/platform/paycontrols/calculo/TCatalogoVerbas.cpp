#include "platform/paycontrols/calculo/TCatalogoVerbas.h"

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/verbas/ClassificacaoVerba.h"

namespace pm {

TCatalogoVerbas TCatalogoVerbas::Carrega(DbContext& db) {
    // Only the columns the engines use: a register row is wide (its other texts) and every run reads
    // the whole register.
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(
        "select BDCODVER, BDDESCVER, BDCLAVER, BDTIPOCODVER, BDORDEMVER, BDTIPOREFVER, BDINSSVER, BDIRVER, BDFGTSVER, "
        "BDBASESFVER, BDDSRVER, BDRAISVER, BDATIVOVER, BDNATRUBRVER, BDFORMULAREFAUXVER, BDFORMULAREFVER, "
        "BDFORMULAVALVER from KPX_BASE_TVERBAS");
    leitura.Commit();
    TCatalogoVerbas catalogo;
    for (const DbRow& r : linhas.rows) {
        TVerbaCadastro v;
        v.classificacao = r[2].AsString();
        if (ClassificacaoVerba::Nivel(v.classificacao) != ClassificacaoVerba::kNivelItem) continue;
        v.codigo = r[0].AsInt32();
        v.descricao = r[1].AsString();
        v.tipo = static_cast<TTipoCodVerba>(r[3].AsInt32());
        v.ordem = r[4].AsInt32();
        v.tipoReferencia = r[5].AsInt32();
        v.inss = static_cast<TVerbaIncidencia>(r[6].AsInt32());
        v.ir = static_cast<TVerbaIncidencia>(r[7].AsInt32());
        v.fgts = static_cast<TVerbaIncidencia>(r[8].AsInt32());
        v.baseSalarioFamilia = r[9].AsInt32() != 0;
        v.dsr = r[10].AsFlag();
        v.rais = r[11].AsFlag();
        v.ativo = r[12].AsFlag();
        v.natureza = r[13].IsNull() ? 0 : r[13].AsInt32();
        v.formulas[static_cast<int>(TTipoFormula::ReferenciaAuxiliar)] = r[14].AsString();
        v.formulas[static_cast<int>(TTipoFormula::Referencia)] = r[15].AsString();
        v.formulas[static_cast<int>(TTipoFormula::Valor)] = r[16].AsString();
        catalogo.Adiciona(std::move(v));
    }
    return catalogo;
}

void TCatalogoVerbas::Adiciona(TVerbaCadastro verba) {
    const int codigo = verba.codigo;
    verbas_[codigo] = std::move(verba);
    primeiraDaClasse_.clear();
}

const TVerbaCadastro* TCatalogoVerbas::Busca(int codigo) const {
    auto it = verbas_.find(codigo);
    return it == verbas_.end() ? nullptr : &it->second;
}

const TVerbaCadastro* TCatalogoVerbas::PrimeiraDaClasse(std::string_view classe) const {
    // every employee asks the same few classes: the register is searched once per class
    auto achada = primeiraDaClasse_.find(classe);
    if (achada == primeiraDaClasse_.end()) {
        std::optional<int> primeira;
        for (const auto& [codigo, verba] : verbas_)
            if (verba.ativo && ClassificacaoVerba::ComparaClassificacoes(verba.classificacao, classe)) {
                primeira = codigo;
                break;
            }
        achada = primeiraDaClasse_.emplace(std::string(classe), primeira).first;
    }
    return achada->second ? Busca(*achada->second) : nullptr;
}

const TVerbaCadastro* TCatalogoVerbas::VerbaSalario(bool horista) const {
    const int tipoReferencia = horista ? 1 : 2;
    for (const auto& [codigo, verba] : verbas_)
        if (verba.ativo && verba.tipoReferencia == tipoReferencia &&
            ClassificacaoVerba::ComparaClassificacoes(verba.classificacao, "0.001.1.0"))
            return &verba;
    return nullptr;
}

std::optional<TFormula> TCatalogoVerbas::Compila(const TVerbaCadastro& verba, TTipoFormula tipo,
                                                 const std::string& texto) const {
    if (texto.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
    auto chave = std::make_tuple(verba.codigo, static_cast<int>(tipo), texto);
    auto it = compiladas_.find(chave);
    if (it != compiladas_.end()) return it->second;
    // A text that does not compile throws every time it is used: each employee reports it.
    std::optional<TFormula> formula = TFormula::Compilar(texto, TOrigemFormula{verba.codigo, verba.descricao, tipo});
    compiladas_.emplace(std::move(chave), formula);
    return formula;
}

}  // namespace pm
