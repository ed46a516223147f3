#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pm {

class DbContext;

// What the invoice entry screens read besides the invoices (the company's retention, its eSocial
// phasing, the kinds of rural acquisition), each in a read transaction of its own.
class TConsultaNotasFiscais {
public:
    // The company's eSocial phasing: the first competence of its DCTFWeb (0: none) and its option
    // (1: production; 2 when none is stored).
    struct Faseamento {
        int inicioDCTFWeb = 0;
        int opcao = 2;
    };

    // The accounting entries an invoice posted, through its links; the titles are the query's
    // aliases. Parameters: the invoice's key and its company.
    static constexpr const char* kContabilizacaoDaNota =
        "select lanc.bdchave as \"Chave\", lanc.bddata as \"Data\", lanc.bdcodplapadrao as \"bdPLANOCONTA\", "
        "lanc.bdcodhist as \"bdPLANOHIST\", lanc.bddebito as \"Débito\", lanc.bdcredito as \"Crédito\", "
        "lanc.bdcodtphi as \"Histórico\", lanc.bdvalor as \"Valor\", lanc.bdcompl as \"Complemento\", "
        "lanc.bdtransacao as \"Transação\", lanc.BDCODEMP as \"Empresa\" "
        "from KQMB_EMPRESAS_TLAN lanc join TOL_KPXF_EMP_NF ol on ol.BDCODEMP = lanc.BDCODEMP and "
        "ol.BDCHAVELAN = lanc.BDCHAVE and ol.BDCHAVENF = ? where lanc.BDCODEMP = ? order by lanc.BDCHAVE";

    // Whether the company retains the INSS of the services it takes (false when not stored).
    static bool EmpresaRetemINSS(DbContext& db, int empresa);
    // None when the company has no phasing stored.
    static std::optional<Faseamento> FaseamentoESocial(DbContext& db, int empresa);
    // The kinds of rural acquisition (code, description), by code.
    static std::vector<std::pair<int, std::string>> AquisicoesRurais(DbContext& db);
};

}  // namespace pm
