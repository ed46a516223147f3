#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/screens/paycontrols/TfrPadraoCalculo_Geral.h"

namespace pm {

class TCalculo_Autonomo;
class TCheckBox;
class TEdit_Date_Padrao_VEK;
class TLabel;

// "Calculo de autônomo geral": the services of self-employed contributors dated in a period, of
// one, several or every company, each calculated by the services' engine in the general base's
// batches (more than 10 accepted services land together; a change of company does not commit).
// The company checks are made per company and service date; the recurring services of every
// month of the period are entered first. A run stopped at an accounting difference stores nothing
// of its open batch. The deletion removes the company's service calculations of the period, the
// eSocial exclusion of each statement after it, in the company's transaction.
class TfrCalculoGeralAutonomo : public TfrPadraoCalculo_Geral {
public:
    explicit TfrCalculoGeralAutonomo(TComponent* owner);
    ~TfrCalculoGeralAutonomo() override;

    TLabel* lbIniServ;
    TEdit_Date_Padrao_VEK* edInicioServicos;
    TLabel* lbAte;
    TEdit_Date_Padrao_VEK* edFimServicos;
    TCheckBox* ckRecalculaFolhas;

    // The workstation's competence: the recurring services and the posting locks go by it.
    int GetReferenciaBloqueio() const override;
    // The closed eSocial period of a service date: asked with the company's name, confirmed by a
    // user with his password, the S-1298 going to the head office (or the SCP's company) and the
    // reopening audited.
    bool GeraEvtReabertura(const std::string& descricao, int empresa, int competencia) override;

protected:
    bool TemVerbasCongeladas() override;
    TVerbasRecalculadas VerbasRecalculadas() const override;
    void FormShow() override;
    TListaObj ListaConsulta() override;
    TParCalculo Parametros(bool exclusao) const override;
    void SelecionaMotor(TCalculo& motor, const TSelecaoCalculo& selecao, TTabelasCalculo& tabelas,
                        TParCalculo& par) override;
    bool PodeIniciarProcesso() override;
    void InicioProcesso() override;
    void ChamaProcesso() override;
    void Processo() override;
    void FimProcesso() override;
    std::vector<std::string> LinhasParametros(bool fim) const override;
    std::vector<std::string> LinhasLogExclusao() const override;
    std::string BloqueioExclusao(int empresa) override;
    void InicioProcesso_Excluir() override;
    void FimProcesso_Excluir() override;

private:
    // " Empresa: 00001. Autônomo: 000003 - Nome. Serviço 000001 de 10/03/2026."
    std::string DescEmpAut(int empresa, int terceiro, int servico, const TDateTime_VEK& data);
    const std::string& NomeTerceiro(int terceiro);
    // The CPF whose organiser automation of the competence was changed by hand; none otherwise.
    const std::optional<std::string>& AutomacaoAlterada(int terceiro, int competencia);
    // The month (YYYYMM) of the period locked for the company's calculations; 0 when none is.
    int MesBloqueado(int empresa) const;
    void CalculaServico(int empresa, int terceiro, const TDateTime_VEK& data, const std::string& descricao);

    // The rural producers among the run's companies whose calculations go to a plan of postings:
    // told after the run.
    void AvisaProdutorRural();

    std::map<int, std::string> nomes_;
    std::map<std::pair<int, int>, std::optional<std::string>> automacoes_;
    // The CPFs the organiser automates (read once per run): another CPF has no automation to tell.
    std::optional<std::set<std::string>> cpfsAutomatizados_;
    std::set<int> empresasDoPeriodo_;
    // The run stopped at an accounting difference: its open batch is not stored.
    bool paradoNaDiferenca_ = false;
};

}  // namespace pm
