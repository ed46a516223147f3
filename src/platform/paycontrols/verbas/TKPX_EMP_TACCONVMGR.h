#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

// A collective agreement, convention or labour-court award (ADC) of a company as a complement
// reads it.
struct TAcordoColetivo {
    int empresa = 0;
    int codigo = 0;
    std::string descricao;
    int tipoFC = 0;          // BDTIPOFC: the complementary kind it serves
    int tipoAcordo = 0;      // BDCODTPACCONV; 5: items due after the termination
    TDateTime_VEK assinatura;  // BDDTACCONV
    TDateTime_VEK efeito;      // BDDTEFACCONV
    TDateTime_VEK efeitoFim;   // BDDTEFACCONVFIM
    TDateTime_VEK pagamentoAcordo;   // BDCOMPACCONV
    TDateTime_VEK pagamentoObrigacao;  // BDDTPGTOBRICONV
    int pagamento = 0;       // BDPAGAMENTO: <= 0 not informed, 1 and 2 inside the normal payroll of BDCOMPETENCIA
    int competencia = 0;     // BDCOMPETENCIA, YYYYMM
    int tipoProcesso = 0;
    std::string numeroProcesso;
    std::string descricaoRRA;
    Currency despesasJudiciais;

    bool PagoNaFolhaNormal() const { return pagamento == 1 || pagamento == 2; }
};

// Manager of the company's ADC register (KPX_EMP_TACCONV, lawyers in KPX_EMP_TACCONV_ADV).
class TKPX_EMP_TACCONVMGR : public TDAOFactory {
public:
    static constexpr const char* kTable = "KPX_EMP_TACCONV";
    static constexpr int kTipoAcordoAposDesligamento = 5;

    TKPX_EMP_TACCONVMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, kTable) {}
    static std::unique_ptr<TKPX_EMP_TACCONVMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TKPX_EMP_TACCONVMGR>(db, owner, cad);
    }

    std::optional<TAcordoColetivo> Busca(int empresa, int codigo);
    // What the register still lacks for a complement to be calculated ("" when complete); with
    // `pagamento` -1 the register's own payment kind is judged.
    std::string fValidacaoADC(const std::string& empresa, const std::string& codigo, int pagamento);
    // The lawyers' fees paid under the agreement: the first lawyer's (0 when none).
    Currency DespesasAdvogado(int empresa, int codigo);
    // What every lawyer of the agreement was paid.
    Currency TotalDespesasAdvogados(int empresa, int codigo);
};

}  // namespace pm
