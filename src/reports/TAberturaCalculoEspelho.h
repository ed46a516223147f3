#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/TDateTime_VEK.h"
#include "platform/ui/TWeakRef.h"

namespace pm {

class TForm;
class TfrRelatorioEspelhoResumoFolha;

// The mirror's drill-down: a click on a printed object of the preview opens the screen behind it.
// The FunRural and IRRF-bases totals open their reports; an employee's line opens his individual
// calculation of the kind printed, on his company, competence and period. The calculation screens
// are opened by their registered names and filled through their own edits and handlers, as a
// person would fill them; a screen this installation lacks is told by the loader.
class TAberturaCalculoEspelho {
public:
    // The keys an employee's line carries in its tag: twelve fields separated by "|".
    struct TChaves {
        int empresa = 0;
        int tipoTrabalhador = 0;  // 0 employee, 1 contributor
        std::string codigo;       // employee or contributor
        int contrato = 0;         // intermittent contract
        int64_t auxiliar = 0;     // service code, or the salary advance's start as YYYYMMDD
        TDateTime_VEK inicioAquisitivo, fimAquisitivo;
        int ferias = 0;
        TDateTime_VEK pagamento;  // of the complementary or the loose payroll
        int tipoAvulsa = 0;
        int acordo = 0;           // collective agreement (ADC)
        int competenciaFolha = 0; // YYYYMM of the payroll the complementary belongs to
        int Codigo() const;       // the worker's code, 0 when none
    };
    // The keys of a tag; nothing unless it has exactly twelve fields. Fields that are not numbers
    // or dates read as 0.
    static std::optional<TChaves> LeTag(const std::string& tag);

    explicit TAberturaCalculoEspelho(TfrRelatorioEspelhoResumoFolha& tela) : tela_(tela) {}

    void pOnClickResumo(const std::string& nome, const std::string& tag);

    // The last screen opened of each kind (null once it is closed).
    TWeakRef<TForm> FCalcIndivFolhaNormal, FCalcIndivAutonomo, FCalcIndivIntermitente, FCalcIndivFerias, FCalcIndivAdiSal,
        FCalcIndivAdi13Sal, FCalcIndiv13Sal, FCalcIndivComp13Sal, FCalcIndivFolhaComp, FCalcIndivFolhaAvulsa;

private:
    void pTipoFolha_FolhaNormal(const TChaves& c);
    void pTipoFolha_Ferias(const TChaves& c);
    void pTipoFolha_Adiantamento13Salario(const TChaves& c);
    void pTipoFolha_13Salario(const TChaves& c);
    void pTipoFolha_Comp13Salario(const TChaves& c);
    void pTipoFolha_AdiantamentoSalarial(const TChaves& c);
    void pTipoFolha_FolhaComp(const TChaves& c);
    void pTipoFolha_PLR(const TChaves& c);

    TfrRelatorioEspelhoResumoFolha& tela_;
};

}  // namespace pm
