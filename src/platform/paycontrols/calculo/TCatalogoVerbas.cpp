/*
 * Loads the pay-item register from the database into a map ordered by code, then answers the
 * engines' lookups from memory. Both loaders go through one query and hand every accepted row to
 * Adiciona, the single way into the map. The const lookups fill mutable caches, one for the first
 * item of a class and one for compiled formulas, so threads sharing a catalogue need their own
 * synchronization.
 */
#include "platform/paycontrols/calculo/TCatalogoVerbas.h"

#include "platform/paycontrols/verbas/ClassificacaoVerba.h"

namespace pm {

namespace {

// Only the columns the engines use: a register row is wide (its other texts) and every run reads
// the register. The register's own getters read them.
TCatalogoVerbas LeCatalogo(DbContext& db, const std::string& condicao, const DbParams& params) {
    auto mgr = TVerbasMGR::CreateMgr(db, nullptr, false);
    mgr->CommandText(
        "select BDCODVER, BDDESCVER, BDCLAVER, BDTIPOCODVER, BDORDEMVER, BDTIPOREFVER, BDINSSVER, BDIRVER, BDFGTSVER, "
        "BDBASESFVER, BDDSRVER, BDRAISVER, BDATIVOVER, BDNATRUBRVER, BDFORMULAREFAUXVER, BDFORMULAREFVER, "
        "BDFORMULAVALVER from KPX_BASE_TVERBAS" + condicao + " order by BDCODVER",
        CommandMode::Open, params);
    TCatalogoVerbas catalogo;
    for (mgr->First(); !mgr->Eof(); mgr->Next()) {
        if (!mgr->IsItem()) continue;
        TVerbaCadastro v;
        v.codigo = mgr->GetCODVER();
        v.descricao = mgr->GetDESCVER();
        v.classificacao = mgr->GetCLAVER();
        v.tipo = mgr->GetTIPOCODVER();
        v.ordem = mgr->GetORDEMVER();
        v.tipoReferencia = mgr->GetTIPOREFVER();
        v.inss = mgr->GetINSSVER();
        v.ir = mgr->GetIRVER();
        v.fgts = mgr->GetFGTSVER();
        v.baseSalarioFamilia = mgr->GetBASESFVER();
        v.dsr = mgr->GetDSRVER();
        v.rais = mgr->GetRAISVER();
        v.ativo = mgr->GetATIVOVER();
        v.natureza = mgr->GetNATRUBRVER();
        // The enumerator is the array index, so TTipoFormula has to stay within 0 to 2, the bounds
        // of formulas[3].
        v.formulas[static_cast<int>(TTipoFormula::ReferenciaAuxiliar)] = mgr->GetFORMULAREFAUXVER();
        v.formulas[static_cast<int>(TTipoFormula::Referencia)] = mgr->GetFORMULAREFVER();
        v.formulas[static_cast<int>(TTipoFormula::Valor)] = mgr->GetFORMULAVALVER();
        catalogo.Adiciona(std::move(v));
    }
    return catalogo;
}

}  // namespace

TCatalogoVerbas TCatalogoVerbas::Carrega(DbContext& db) { return LeCatalogo(db, "", {}); }

TCatalogoVerbas TCatalogoVerbas::CarregaClasse(DbContext& db, std::string_view classe) {
    // The classification itself or one under it, as PrimeiraDaClasse compares them.
    const std::string padrao(classe);
    return LeCatalogo(db, " where BDCLAVER = ? or BDCLAVER starting with ?", {padrao, padrao + "."});
}

void TCatalogoVerbas::Adiciona(TVerbaCadastro verba) {
    const int codigo = verba.codigo;
    // A second item with the same code replaces the first.
    verbas_[codigo] = std::move(verba);
    // A new item can change any cached answer, including a cached "none", so all are dropped.
    // Compiled formulas stay, because their key contains the text itself.
    primeiraDaClasse_.clear();
}

const TVerbaCadastro* TCatalogoVerbas::Busca(int codigo) const {
    auto it = verbas_.find(codigo);
    // The pointer leads into the map node: it survives later insertions, but not the catalogue.
    return it == verbas_.end() ? nullptr : &it->second;
}

const TVerbaCadastro* TCatalogoVerbas::PrimeiraDaClasse(std::string_view classe) const {
    // every employee asks the same few classes: the register is searched once per class
    auto achada = primeiraDaClasse_.find(classe);
    if (achada == primeiraDaClasse_.end()) {
        std::optional<int> primeira;
        // The map iterates in ascending code, so the first match is the lowest code and the loop
        // can stop there.
        for (const auto& [codigo, verba] : verbas_)
            if (verba.ativo && ClassificacaoVerba::ComparaClassificacoes(verba.classificacao, classe)) {
                primeira = codigo;
                break;
            }
        // A class without an item is stored too, as nullopt, so it isn't searched again for the
        // next employee.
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
    // Code and kind belong to the key because the compiled formula carries them as its origin: two
    // items with the same text get separate entries.
    auto chave = std::make_tuple(verba.codigo, static_cast<int>(tipo), texto);
    auto it = compiladas_.find(chave);
    if (it != compiladas_.end()) return it->second;
    // A text that does not compile throws every time it is used: each employee reports it.
    std::optional<TFormula> formula = TFormula::Compilar(texto, TOrigemFormula{verba.codigo, verba.descricao, tipo});
    compiladas_.emplace(std::move(chave), formula);
    return formula;
}

}  // namespace pm
