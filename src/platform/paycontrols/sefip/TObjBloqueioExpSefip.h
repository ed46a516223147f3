#pragma once
#include <string>

namespace pm {

// What the SEFIP export manager decided about an export: whether it may write anything, whether
// the file belongs to the 02/2024 transition, and the text of a refused export. The screen fills
// the choices it was asked with; the manager answers the rest.
class TObjBloqueioExpSefip {
public:
    void Clear() { *this = TObjBloqueioExpSefip(); }

    void SetImposto(int codImp) { imposto_ = codImp; }
    int Imposto() const { return imposto_; }
    // The competence the lock covers: set for "Original" and for the complementary kinds 1 and 3.
    void SetReferencia(int yyyymm) { referencia_ = yyyymm; }
    int Referencia() const { return referencia_; }
    void SetTipo(int tipo) { tipo_ = tipo; }
    int Tipo() const { return tipo_; }
    void SetRefIni(int yyyymm) { refIni_ = yyyymm; }
    void SetRefFim(int yyyymm) { refFim_ = yyyymm; }
    int RefIni() const { return refIni_; }
    int RefFim() const { return refFim_; }

    bool PodeExportar() const { return podeExportar_; }
    bool Postergado() const { return postergado_; }
    const std::string& Mensagem() const { return mensagem_; }
    void SetPodeExportar(bool pode) { podeExportar_ = pode; }
    void SetPostergado(bool postergado) { postergado_ = postergado; }
    void SetMensagem(std::string mensagem) { mensagem_ = std::move(mensagem); }

private:
    int imposto_ = 0;
    int referencia_ = 0;
    int tipo_ = 0;
    int refIni_ = 0;
    int refFim_ = 0;
    bool podeExportar_ = false;
    bool postergado_ = false;
    std::string mensagem_;
};

}  // namespace pm
