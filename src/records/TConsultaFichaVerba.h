#pragma once
#include "platform/dao/TDAOFactory.h"
#include "records/TDescricaoArvoreFichaVerba.h"
#include "records/TFiltroFicha.h"

namespace pm {

// The statements of a verba sheet tree (overtime, variable income, normal hours, other items)
// over the sheet's view of every origin, named by its description, each with its values bound.
// The screen runs them in its read, with the user's companies in view.
class TConsultaFichaVerba {
public:
    // The origins of a sheet's rows: the loose payroll, kept by hand; the complementary payrolls
    // are 1 and 101, the normal ones 0 and 100.
    static constexpr int kAvulsa = 200, kManual = 9999;
    static bool Complementar(int tipo) { return tipo == 1 || tipo == 101; }

    explicit TConsultaFichaVerba(const TDescricaoArvoreFichaVerba& descricao) : FDescricao(descricao) {}

    // The active companies the user sees, not ended before the workstation's reference (0: none
    // chosen), of the fixed company alone when set.
    static SqlCommand Empresas(int referencia, int empresa);
    // The sheet's columns and no row.
    SqlCommand Vazia() const;
    // The company's employees the sheet holds (in the range when the filter is on).
    SqlCommand Colaboradores(const TFiltroFicha& filtro, int empresa) const;
    // The employee's competences, newest first (in the range when the filter is on).
    SqlCommand Competencias(const TFiltroFicha& filtro, int empresa, int colaborador) const;
    // The origins of the competence's rows.
    SqlCommand Origens(int empresa, int colaborador, int competencia) const;
    // The payment dates of the competence's rows of an origin.
    SqlCommand Datas(int empresa, int colaborador, int competencia, int origem) const;
    // The employee's verbas summed: calculated normal and complementary rows together, loose
    // payroll rows, rows kept by hand (in the range when the filter is on).
    SqlCommand DadosColaborador(const TFiltroFicha& filtro, int empresa, int colaborador) const;
    // The verbas of one payment date of a complementary or loose payroll.
    SqlCommand DadosData(int empresa, int colaborador, int competencia, const DbValue& data, int origem) const;
    // The verbas of a competence, per origin or (`somaOrigens`) summed over them; `origem` given:
    // of that origin only.
    SqlCommand DadosCompetencia(int empresa, int colaborador, int competencia, const int* origem, bool somaOrigens) const;

private:
    const TDescricaoArvoreFichaVerba& FDescricao;
};

}  // namespace pm
