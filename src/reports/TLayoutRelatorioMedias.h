#pragma once
#include <functional>
#include <string>

#include "platform/paycontrols/medias/TPeriodo.h"
#include "platform/report/ReportDataset.h"

namespace pm {

class TCalcRelMedias;
struct TVerbaMedia;

// The footer figures of an averaging period: the sum, the integral measure (12 months or 30
// days), the proportional part in that unit and, for a vacation, the abono days.
struct TRodapeMedias {
    Currency soma, integral, proporcional, abono;
};

// What the averages report asks of its layouts, as the screen holds it.
struct TOpcoesRelMedias {
    int modelo = 2;  // TTipoComboCalc of the model
    bool destacarMeses = true, mesesZerados = false, todosOsItens = false, composicaoHE = false;
    // The footer figures of a period, by the model's managers (`agrupado`: the grouped layout's).
    std::function<TRodapeMedias(const TPeriodo& periodo, bool agrupado)> rodape;
};

// The in-memory datasets of the averages report and the two layouts that fill them per employee:
// the classic one (a master row per period and month, the month's items as detail rows, titles,
// totals and a footer per period) and the grouped one (a row per employee, the items of all his
// periods in thirteen columns per level, a values row per level and month, totals and footers per
// group of periods). In the grouped layout every item keeps one level and column for the whole
// employee: its position p in the employee's item list gives level p / 13 + 1, column p % 13 + 1.
class TLayoutRelatorioMedias {
public:
    static constexpr int kColunas = 13;
    static constexpr int kCodigoSalarioBase = 2147483647;
    static constexpr int kCodigoSalarioHoraEspecial = 1000000;

    TLayoutRelatorioMedias();

    report::ReportDataset cdsPerMedia{"cdsPerMedia"}, cdsPerMedia_Verbas{"cdsPerMedia_Verbas"},
        cdsTituloColunas{"cdsTituloColunas"}, cdsTotalColunas{"cdsTotalColunas"}, cdsDadosRodape{"cdsDadosRodape"},
        cdsBaseHE{"cdsBaseHE"};
    report::ReportDataset cdsPerMedia_Agr{"cdsPerMedia_Agr"}, cdsTituloColunas_Agr{"cdsTituloColunas_Agr"},
        cdsPerMedia_Verbas_Agr{"cdsPerMedia_Verbas_Agr"}, cdsTotalColunas_Agr{"cdsTotalColunas_Agr"},
        cdsDadosRodape_Agr{"cdsDadosRodape_Agr"}, cdsBaseHE_Agr{"cdsBaseHE_Agr"};

    // Set when a classic period has ten items or more: the page does not hold their columns.
    bool FExportarXLSX = false;

    void CriaCDS();
    void ClearCDS();
    void MontaRelatorio(TCalcRelMedias& cursor, const TOpcoesRelMedias& opcoes);
    void MontaRelatorioNovo(TCalcRelMedias& cursor, const TOpcoesRelMedias& opcoes);
    // After the last employee: the grouped details hang under their masters.
    void LigaAgrupados();
    // The classic titles, totals and footers follow the period of `cdsPerMedia` while it prints;
    // unlinked, every row is seen again.
    void LigaClassicos(bool ligar);

    // The title of an item's column: "(index) " before the short description when the period
    // has an index; in the grouped layout "**" for DSR on overtime updated, "*" for hours converted.
    static std::string TituloColuna(const TPeriodo& periodo, const TVerbaMedia& verba, bool agrupado);
    static std::string DescricaoPeriodo(const TPeriodo& periodo, bool agrupado, bool maior);
    // The overtime hourly rate an item's average is shown with.
    static Currency SalHoraHE(const TCalcRelMedias& cursor, const TPeriodo& periodo, const TVerbaMedia& verba, bool agrupado);
    // "Código: n, de d1 até d2. Dias de direito: x" (or ". Período já pago: x"; no suffix without days).
    static std::string TextoPeriodoAquisitivo(int codigo, const TDateTime_VEK& inicio, const TDateTime_VEK& fim,
                                              std::optional<Currency> direito, Currency dados);

private:
    // One employee's rows, looked up while he is written and then appended to the report's
    // datasets: the lookups stay as short as one employee.
    struct TConjunto {
        report::ReportDataset cdsPerMedia{"cdsPerMedia"}, cdsPerMedia_Verbas{"cdsPerMedia_Verbas"},
            cdsTituloColunas{"cdsTituloColunas"}, cdsTotalColunas{"cdsTotalColunas"}, cdsDadosRodape{"cdsDadosRodape"},
            cdsBaseHE{"cdsBaseHE"};
        report::ReportDataset cdsPerMedia_Agr{"cdsPerMedia_Agr"}, cdsTituloColunas_Agr{"cdsTituloColunas_Agr"},
            cdsPerMedia_Verbas_Agr{"cdsPerMedia_Verbas_Agr"}, cdsTotalColunas_Agr{"cdsTotalColunas_Agr"},
            cdsDadosRodape_Agr{"cdsDadosRodape_Agr"}, cdsBaseHE_Agr{"cdsBaseHE_Agr"};
    };
    template <class C> static void DefineCampos(C& c);
    template <class C> static std::vector<report::ReportDataset*> Todos(C& c);
    // The employee's rows into the report's datasets.
    void Transfere();
    TConjunto preparo_;

    void ClassicoPeriodo(TCalcRelMedias& cursor, const TOpcoesRelMedias& opcoes, const TPeriodo& periodo);
    void AgrupadoPeriodo(TCalcRelMedias& cursor, const TOpcoesRelMedias& opcoes, const TPeriodo& periodo,
                         const std::vector<int>& colunas, int& grupo, bool& linhaCriada);
    void Composicao(TCalcRelMedias& cursor, const TPeriodo& periodo, report::ReportDataset& destino, bool agrupado);
    std::vector<const TPeriodo*> PeriodosDoRelatorio(const TCalcRelMedias& cursor, const TOpcoesRelMedias& opcoes) const;
    static bool MesEntra(const TPeriodo& periodo, const TVerbasPeriodo& mes, const TOpcoesRelMedias& opcoes);
};

}  // namespace pm
