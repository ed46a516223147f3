#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbValue.h"
#include "platform/staff/contract/TDependente.h"
#include "platform/staff/contract/TipoContrato.h"

namespace pm {

class DbContext;
class Transaction;

// The cost centre or service taker an employee works for from a date on (allocation history).
struct TAlocacao {
    TDateTime_VEK dataEntrada;
    int codigoCentro = 0;   // cost-centre plan, or the company itself
    int64_t codigoTpcc = 0;  // 0: the company itself
};

// Contract of one employee at a competence, as the payroll engines derive it: the monthly rows in
// force at the competence (the latest not after it, else the earliest), the dated rows (salary,
// job and schedule, allocation) in force on a date, dependants and the termination.
class TRHCOLAB_CONTR {
public:
    // The parts of a contract beyond its core (the employee's row, name, hours, category, class,
    // salary and termination) that a company-wide run reads only when it uses them: each is a
    // read of the whole company. Asking a contract for a part it was read without is a program
    // fault and throws.
    enum TParte : unsigned {
        kSindicato = 1u << 0,    // the union of the link
        kFuncao = 1u << 1,       // job function and schedule by day
        kAlocacao = 1u << 2,     // cost centre or service taker by day
        kDependentes = 1u << 3,  // dependants and their data in force
        kTodasAsPartes = kSindicato | kFuncao | kAlocacao | kDependentes,
    };

    // Reads the contract at `competencia`; dated data are taken on `data`, the competence's last
    // day when empty. A company or employee that does not exist throws Error saying which.
    static TRHCOLAB_CONTR Carrega(DbContext& db, int empresa, int colaborador, const TReferencia_VEK& competencia,
                                  const TDateTime_VEK& data = {});
    // The contracts of every employee of the company, by code, read in a few queries for the
    // whole company (a company-wide run), with the `partes` the run uses.
    static std::vector<TRHCOLAB_CONTR> CarregaEmpresa(DbContext& db, int empresa, const TReferencia_VEK& competencia,
                                                      const TDateTime_VEK& data = {}, unsigned partes = kTodasAsPartes);

    int GetCodEmp() const { return empresa_; }
    int GetCodCol() const { return colaborador_; }
    const TReferencia_VEK& GetCompetencia() const { return competencia_; }
    const TDateTime_VEK& GetDataBase() const { return data_; }
    const std::string& GetNomCol() const { return nome_; }
    // 0 employee, 1 contributor, 9 partner.
    int GetContribuinte() const { return contribuinte_; }
    const TDateTime_VEK& GetDataAdmissao() const { return admissao_; }

    // Base salary per month, day or hour as the kind of salary says; without a salary by day, the
    // admission's, else the contract's opening one.
    Currency GetSalarioBase() const { return GetSalarioBaseEm(data_); }
    Currency GetSalarioBaseEm(const TDateTime_VEK& dia) const;
    // The date of the salary row in force on the day; empty when only the admission salary exists.
    TDateTime_VEK GetDataSalarioEm(const TDateTime_VEK& dia) const;
    // BDTIPOCOL: 0 monthly, 1 daily, 2 hourly, 3 commission, 4 special hourly.
    int GetTipoColaborador() const { return tipoColaborador_; }
    Currency GetHorasMensais() const { return horasMensais_; }
    Currency GetHorasSemanais() const { return horasSemanais_; }
    Currency GetHorasDiarias() const { return horasDiarias_; }
    Currency GetPercAdiantamento() const { return percAdiantamento_; }

    int GetCategoria() const { return categoria_; }
    int GetCategoriaESocial() const { return categoriaESocial_; }
    TTipoContrato GetTipoContrato() const { return TipoContratoDaCategoria(categoriaESocial_); }
    bool GetContratoVerdeAmarelo() const { return GetTipoContrato() == TTipoContrato::VerdeAmarelo; }
    bool GetContratoIntermitente() const { return GetTipoContrato() == TTipoContrato::Intermitente; }
    // The intermittent call being calculated; 0 when none was set.
    int GetCodContrato() const { return codContrato_; }
    void SetCodContrato(int contrato) { codContrato_ = contrato; }
    const TDateTime_VEK& GetDataOpcaoFGTS() const { return opcaoFgts_; }
    Currency GetPercFGTS() const { return percFgts_; }

    int GetCodClasse() const { return classe_; }
    int GetGrupoClasse() const { return grupoClasse_; }
    bool GetContribuinteClasse() const { return grupoClasse_ == kGrupoClasseContribuinte; }
    bool GetSocioCotista() const { return grupoClasse_ == kGrupoClasseSocioCotista; }
    int GetCodSindicato() const {
        Exige(kSindicato);
        return sindicato_;
    }

    // Job function and schedule in force on the day.
    int GetCodPlanoFuncao() const { return VinculoEm(data_).planoFuncao; }
    int GetCodFuncao() const { return GetCodFuncaoEm(data_); }
    int GetCodFuncaoEm(const TDateTime_VEK& dia) const { return VinculoEm(dia).funcao; }
    int GetCodPlanoQuadro() const { return VinculoEm(data_).planoQuadro; }
    int GetCodQuadroHorario() const { return VinculoEm(data_).quadro; }
    // The allocation in force at the end of the day; an empty TAlocacao when the employee has none.
    TAlocacao GetAlocacaoEm(const TDateTime_VEK& dia) const;
    TAlocacao GetAlocacao() const { return GetAlocacaoEm(data_); }

    const std::vector<TDependente>& GetDependentes() const {
        Exige(kDependentes);
        return dependentes_;
    }
    int GetNroDependentesIRRF() const;
    int GetNroDependentesSalarioFamilia() const;

    bool GetTemRescisao() const { return !rescisao_.data.IsEmpty(); }
    const TDateTime_VEK& GetDataRescisao() const { return rescisao_.data; }
    int GetRefRescisao() const { return rescisao_.referencia; }
    const TDateTime_VEK& GetDataPagRescisao() const { return rescisao_.pagamento; }
    const TDateTime_VEK& GetDataAvisoPrevio() const { return rescisao_.aviso; }
    const TDateTime_VEK& GetProjecaoAviso() const { return rescisao_.projecaoAviso; }
    int GetTipoAvisoPrevio() const { return rescisao_.tipoAviso; }
    int GetCodPres() const { return rescisao_.motivo; }
    int GetCodMotRescESocial() const { return rescisao_.motivoESocial; }
    // 1 and 2 owe the GRRF.
    int GetGRRFPResc() const { return rescisao_.grrf; }
    Currency GetPercMulta40() const { return rescisao_.multa40; }
    Currency GetPercMulta10() const { return rescisao_.multa10; }
    bool GetCalcFGTSMesAnterior() const { return rescisao_.fgtsMesAnterior; }
    Currency GetSaldoFgts() const { return rescisao_.saldoFgts; }
    // Terminated within the competence.
    bool DemitidoNoMes() const { return GetTemRescisao() && TReferencia_VEK::OfDate(rescisao_.data) == competencia_; }

private:
    struct TSalarioDia {
        TDateTime_VEK data;
        Currency salario;
    };
    struct TVinculoDia {
        TDateTime_VEK data;
        int planoFuncao = 0;
        int funcao = 0;
        int planoQuadro = 0;
        int quadro = 0;
    };
    struct TRescisaoContrato {
        TDateTime_VEK data;
        int referencia = 0;
        TDateTime_VEK pagamento;
        TDateTime_VEK aviso;
        TDateTime_VEK projecaoAviso;
        int tipoAviso = 0;
        int motivo = 0;
        int motivoESocial = 0;
        int grrf = 0;
        Currency multa40;
        Currency multa10;
        bool fgtsMesAnterior = false;
        Currency saldoFgts;
    };

    TRHCOLAB_CONTR() = default;
    static std::vector<TRHCOLAB_CONTR> Le(DbContext& db, int empresa, std::optional<int> colaborador,
                                          const TReferencia_VEK& competencia, const TDateTime_VEK& data, unsigned partes);
    // The columns of one contract: the employee's row and each monthly satellite's row in force.
    class Campos;
    template <class Visit>
    static void LeContratos(Transaction& leitura, const std::string& chave, const DbParams& chaveParams,
                            const TReferencia_VEK& competencia, unsigned partes, Visit visit);
    void LeContrato(const Campos& campos);
    void LeRescisao(const DbRow& linha);
    TVinculoDia VinculoEm(const TDateTime_VEK& dia) const;
    // Throws when the contract was read without the part.
    void Exige(TParte parte) const;

    int empresa_ = 0;
    int colaborador_ = 0;
    TReferencia_VEK competencia_;
    TDateTime_VEK data_;
    std::string nome_;
    int contribuinte_ = 0;
    TDateTime_VEK admissao_;
    Currency salarioInicial_;
    int tipoColaborador_ = 0;
    Currency horasMensais_;
    Currency horasSemanais_;
    Currency horasDiarias_;
    Currency percAdiantamento_;
    int categoria_ = 0;
    int categoriaESocial_ = 0;
    int codContrato_ = 0;
    TDateTime_VEK opcaoFgts_;
    Currency percFgts_;
    int classe_ = 0;
    int grupoClasse_ = 0;
    int sindicato_ = 0;
    std::vector<TSalarioDia> salarios_;
    std::vector<TVinculoDia> vinculos_;
    std::vector<TAlocacao> alocacoes_;
    std::vector<TDependente> dependentes_;
    TRescisaoContrato rescisao_;
    unsigned partes_ = kTodasAsPartes;
};

}  // namespace pm
