#pragma once

namespace pm {

class TCalculo_FolhaComplementar;

// Whether the employee's complement of a range of competences is already stored as a run pays it:
// with the normal payroll of `comoPaga` (BDREFVINCFN) or on its own payment (BDREFFC). A run that
// does not recalculate leaves such an employee as he is. Read through the calculation, which in a
// general run asks the company once and reads in the run's reading transaction.
class TConsultaFolhaComplementarGravada {
public:
    struct TFiltro {
        int empresa = 0;
        int colaborador = 0;
        int refInicial = 0;
        int refFinal = 0;
        bool pagoNaFolhaNormal = false;
        int comoPaga = 0;
    };
    static bool Gravada(TCalculo_FolhaComplementar& calculo, const TFiltro& filtro);
};

}  // namespace pm
