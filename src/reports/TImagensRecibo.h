#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pm {

class DbContext;

// The pictures "Imagem:" asks the pay slips of a run to print, by the position of its item:
// 0 none, 1 the company's logo, 2 the office's logo, 3 the employee's photo, 4 the company's logo
// and the photo, 5 the office's logo and the photo. A picture that is no PNG is left out with a
// warning that names whose it is.
class TImagensRecibo {
public:
    static constexpr const char* kItens[] = {"Nenhuma",
                                             "Logotipo da empresa",
                                             "Logotipo do escritório",
                                             "Foto do colaborador",
                                             "Logotipo da empresa + foto do colaborador",
                                             "Logotipo do escritório + foto do colaborador"};

    // The pictures of the companies' employees (every company when empty).
    void Carrega(DbContext& db, const std::vector<int>& empresas, int posicao);
    bool Imprime() const { return posicao_ > 0; }
    // PNG bytes; empty when the slip prints none.
    std::string Logotipo(int empresa) const;
    std::string Foto(int empresa, int colaborador) const;
    const std::vector<std::string>& Avisos() const { return avisos_; }

private:
    // Keeps the picture when it is a PNG; otherwise warns.
    bool Aceita(const std::string& bytes, const std::string& dequem);

    int posicao_ = 0;
    std::map<int, std::string> logotipos_;
    std::string escritorio_;
    std::map<std::pair<int, int>, std::string> fotos_;
    std::vector<std::string> avisos_;
};

}  // namespace pm
