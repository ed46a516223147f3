#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/TReferencia_VEK.h"
#include "platform/paycontrols/calculo/FGTSRescisaoOutros.h"
#include "platform/paycontrols/calculo/FolhasAvulsasGravadas.h"
#include "platform/paycontrols/calculo/TEntradaFolhaMes.h"
#include "platform/paycontrols/decimo/TEntrada13Salario.h"
#include "platform/paycontrols/medias/TEntradaMedias.h"
#include "platform/paycontrols/verbas/TVerbasVigentes.h"
#include "platform/staff/events/HolidayCalendar.h"
#include "platform/staff/events/TPrimeirosDiasAfastamento.h"

namespace pm {

class DbContext;
class TDiasDeFeriado;
class TLeitorEntrada13;
class TRHCOLAB_CONTR;

// Reads what the month of an employee is calculated from: the contract's data, the standing pay
// items in force, the month's entries and the working and rest days of the month at the
// employee's place. The month's holidays are read once per run, each company's place once.
class TLeitorFolhaMes {
public:
    // `previaRescisao`: the month of the employee's termination preview (KPX_EMP_TRESCISAO_PREVIA),
    // which ends the contract on its date, instead of the real termination.
    TLeitorFolhaMes(DbContext& db, const TReferencia_VEK& competencia, bool previaRescisao = false);
    ~TLeitorFolhaMes();

    // Reads the standing items and entries of every employee of the company at once: the run
    // takes many of them.
    void CarregaEmpresa(int empresa);
    TEntradaFolhaMes Le(const TRHCOLAB_CONTR& contrato);

    // A preview termination the run writes in the transaction that stores its calculation, given
    // instead of read: what the preview's row holds of it.
    struct TPreviaInformada {
        int codPres = 0;
        TDateTime_VEK dataRescisao;
        TAvPResc tipoAviso = TAvPResc::aprIndenizado;
        int diasIndenizados = 0;
        Currency saldoFGTS;
        bool calcFGTSMesAnt = false;
    };
    // The employee's next preview month is calculated from `previa` (only once).
    void InformaPrevia(int empresa, int colaborador, const TPreviaInformada& previa);

private:
    void DiasDoMes(const TRHCOLAB_CONTR& contrato, TEntradaFolhaMes& entrada);
    // The company's parameters at the competence, read once per company.
    struct ParametrosEmpresa {
        bool emHorasMinutos = false;  // references in hours kept as hours and minutes
        Currency unidadeArredondamento;
        bool transportaEstouro = false;
    };
    const ParametrosEmpresa& Parametros(int empresa);
    // What the stored normal payrolls of the month before carried; `colaborador` 0: all of the company.
    void TransportadosDoMesAnterior(int empresa, int colaborador);
    // The selected situations that touch the month, per employee.
    void Afastamentos(int empresa, const std::vector<int>& colaboradores);
    // The shares of the stored vacations enjoyed in the competence; `colaborador` 0: all of the company.
    void FeriasDoMes(int empresa, int colaborador);
    // The salary advances stored for the competence; `colaborador` 0: all of the company.
    void AdiantamentosDoMes(int empresa, int colaborador);
    // The entries of the company at `competencia`, per employee, into `destino`.
    void LancamentosDaEmpresa(int empresa, const TReferencia_VEK& competencia,
                              std::map<std::pair<int, int>, std::vector<TLancamentoMes>>& destino);
    // The verbas entered per allocation history record in the competence (KPXF_EMP_TVERBAPREPFN),
    // of the company's employees (or of one), per employee into `destino`: the month's entries of
    // those verbas, the records' parts adding up.
    void VerbasPorHistorico(int empresa, int colaborador,
                            std::map<std::pair<int, int>, std::vector<TLancamentoMes>>& destino);
    // The employee's termination (or preview) of the competence, with the vacations already given.
    std::optional<TEntradaRescisao> RescisaoNoMes(const TRHCOLAB_CONTR& contrato);
    // What the termination's reason says of it (KPX_BASE_TPREPRESC), read once per reason.
    struct TMotivoRescisao {
        int codMotESocial = 0;
        int grrf = 0;
        Currency percMultaFGTS;
        int tipoMov = 0;
    };
    const TMotivoRescisao& MotivoRescisao(int codPres);
    // The vacations stored of the employee (acquisition start, code), which his periods start from.
    std::vector<TDadosPeriodoAquisitivo::FeriasDada> FeriasDadas(int empresa, int colaborador);

    DbContext& db_;
    TReferencia_VEK competencia_;
    bool previaRescisao_;
    TVerbasVigentes verbasVigentes_;
    std::set<int> empresas_;  // companies read whole
    std::map<std::pair<int, int>, std::vector<TLancamentoMes>> lancamentos_;
    std::map<std::pair<int, int>, std::vector<TLancamentoMes>> lancamentosMesAnterior_;
    std::map<std::pair<int, int>, Currency> outrosVinculos_;  // INSS base of the other links
    std::map<std::pair<int, int>, std::vector<TAfastamento>> afastamentos_;
    std::map<std::pair<int, int>, std::vector<TFeriasNoMes>> ferias_;
    std::map<std::pair<int, int>, Currency> adiantamentos_;
    std::vector<THoliday> feriados_;
    std::map<int, THolidayPlace> locais_;  // by company
    std::map<int, ParametrosEmpresa> parametros_;  // by company
    std::map<std::pair<int, int>, std::pair<Currency, Currency>> transportados_;  // rounding, overflow
    // the stored loose payrolls of the competence and the month after, which the month's INSS and
    // IRRF count
    std::map<std::pair<int, int>, std::vector<TFolhaAvulsaGravada>> avulsas_;
    void FolhasAvulsas(int empresa, int colaborador);
    std::map<std::pair<int, int>, TPreviaInformada> previasInformadas_;
    std::map<int, TMotivoRescisao> motivos_;
    // the holidays of the terminations' payment periods; the 13th's tables of the competence
    std::unique_ptr<TDiasDeFeriado> diasDeFeriado_;
    std::optional<TTabelas13Salario> tabelas13_;
    // the stored year of the companies read whole, for the previews' 13th; the other FGTS their
    // terminations deposit, of the last company read
    std::unique_ptr<TLeitorEntrada13> entrada13_;
    std::optional<std::pair<int, std::map<int, TFGTSRescisaoOutros>>> fgtsOutros_;
    // the variable pay of the 12 months before, for the notice's average, of the last company read
    std::optional<std::pair<int, std::map<int, TEntradaMedias>>> mediasAviso_;
    // the stored vacations of the last company read whole, by employee
    std::optional<std::pair<int, std::map<int, std::vector<TDadosPeriodoAquisitivo::FeriasDada>>>> feriasDadas_;
    std::vector<std::string> problemasTabelas13_;
};

}  // namespace pm
