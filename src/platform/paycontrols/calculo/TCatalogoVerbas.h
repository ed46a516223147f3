#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/paycontrols/formula/TFormula.h"
#include "platform/paycontrols/verbas/TVerbasMGR.h"

namespace pm {

class DbContext;

// A pay item as the engine uses it (a level-5 row of KPX_BASE_TVERBAS).
struct TVerbaCadastro {
    int codigo = 0;
    std::string descricao;
    std::string classificacao;
    TTipoCodVerba tipo = TTipoCodVerba::Provento;
    int ordem = 0;
    int tipoReferencia = 0;  // BDTIPOREFVER: 1 hours, 2 days
    TVerbaIncidencia inss = TVerbaIncidencia::viNao_Incide;
    TVerbaIncidencia ir = TVerbaIncidencia::viNao_Incide;
    TVerbaIncidencia fgts = TVerbaIncidencia::viNao_Incide;
    bool baseSalarioFamilia = false;
    bool dsr = false;
    bool rais = false;
    bool ativo = true;
    int natureza = 0;  // BDNATRUBRVER, the eSocial nature of its rubrica; 0: none
    // Formulas by TTipoFormula (auxiliary reference, reference, value); empty: none.
    std::string formulas[3];
};

// The pay-item register of a run, read once, with the formulas compiled once per text.
class TCatalogoVerbas {
public:
    static TCatalogoVerbas Carrega(DbContext& db);
    // Only the items under `classe`: for an engine that pays the items of one classification.
    static TCatalogoVerbas CarregaClasse(DbContext& db, std::string_view classe);
    void Adiciona(TVerbaCadastro verba);

    const TVerbaCadastro* Busca(int codigo) const;
    // The active pay item of the lowest code whose classification lies under `classe`; null when none.
    const TVerbaCadastro* PrimeiraDaClasse(std::string_view classe) const;
    // The item that pays the contract's salary: under "0.001.1.0", by days (BDTIPOREFVER 2) for a
    // monthly salary or by hours (1) for an hourly one.
    const TVerbaCadastro* VerbaSalario(bool horista) const;

    // The formula `texto` of the item compiled, kept for the next employees; EFormulaError when
    // it cannot be. An empty text has no formula (nullopt).
    std::optional<TFormula> Compila(const TVerbaCadastro& verba, TTipoFormula tipo, const std::string& texto) const;

private:
    std::map<int, TVerbaCadastro> verbas_;
    mutable std::map<std::tuple<int, int, std::string>, std::optional<TFormula>> compiladas_;
    // the code PrimeiraDaClasse found per class; codes, so that a copy stays right
    mutable std::map<std::string, std::optional<int>, std::less<>> primeiraDaClasse_;
};

}  // namespace pm
