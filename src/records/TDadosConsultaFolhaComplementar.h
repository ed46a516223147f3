#pragma once
#include <string>

#include "platform/screens/paycontrols/TDadosConsultaCalculo.h"
#include "platform/vekcontrols/TListaObj.h"

namespace pm {

// A complementary kind: the view of its payrolls with their bases (one row per payment
// BDREFFC, normal-payroll competence BDREFFN and, for the intermittent one, contract), the view of
// their verbas, and whether its payments are told apart by agreement or its competences by
// contract.
struct TConsultaComplementar {
    const char* bases;
    const char* verbas;
    bool porAcordo;
    bool porContrato;
};

// The descriptor of a complementary kind: below each employee his payments (the newest first),
// below each payment the normal-payroll competences it complements and, by contract, the
// contracts; the last level shows its verbas. The scope is the payment's month or year; the
// bounds of a complementary calculation keep the complemented competences between them.
class TDadosConsultaFolhaComplementar : public TDadosConsultaCalculo {
public:
    explicit TDadosConsultaFolhaComplementar(const TConsultaComplementar& tipo) : tipo_(tipo) {}

    SqlCommand SelectListaObj(const TFiltroConsultaCalculo& filtro) override;
    // The bounds are kept: a later plain tree query keeps them.
    SqlCommand SelectListaObjComp(const TFiltroConsultaCalculo& filtro, int anoMesDe, int anoMesAte) override;
    SqlCommand SelectSetGroupSQL(TGroups& grupos, TfrConsulta_Padrao_Calculos_Treeview& tela) override;

    int wAnoMes13 = 0;
    int wAnoMesCalcDe = 0;
    int wAnoMesCalcAte = 0;
    TReferenciaConsultaCalculo wFiltroCalc = TReferenciaConsultaCalculo::rccMesAtual;

private:
    SqlCommand Periodo(const std::string& alias, bool comAno) const;
    SqlCommand Verbas(DbParams chave) const;
    SqlCommand Filhos(const std::string& colunas, const std::string& onde, DbParams params, bool comAno,
                      const std::string& ordem) const;

    const TConsultaComplementar& tipo_;
};

// The first and last normal-payroll competence a complementary calculation covers, positions 4
// and 5 of the list it opens its consult with; false when it gives none.
bool LimitesDaLista(const TListaObj& lista, int& de, int& ate);

}  // namespace pm
