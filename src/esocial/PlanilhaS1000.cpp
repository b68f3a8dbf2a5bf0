#include "PlanilhaS1000.h"

#include "CamposEvento.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/office/WorkbookWriter.h"

namespace zuzaz {

bool exportaS1000Planilha(ClientDataSet &empresa, const QString &modo, const QString &arquivo, QString *erro)
{
    // Header and source of each column, in order; an empty source takes `fixo`.
    struct Coluna {
        const char *cabecalho;
        const char *campo;
        const char *fixo;
    };
    static const Coluna colunas[] = {
        {"codOperação", nullptr, nullptr},    {"IniValid", "ES1000_14", nullptr},
        {"FimValid", "ES1000_15", nullptr},    {"CNPJ", "CNPJ", nullptr},
        {"TipoAmbiente", nullptr, "1"},        {"RazãoSocial", "RSOCIAL", nullptr},
        {"ClassificaçãoTrib", "ES1000_18", nullptr}, {"NaturezaJur", "ES1000_19", nullptr},
        {"IndCooperativa", "ES1000_20", nullptr}, {"IndConstrutora", "ES1000_21", nullptr},
        {"IndDesfolha", "ES1000_22", nullptr}, {"IndOptRegEletron", "ES1000_23", nullptr},
        {"IndEntEd", "ES1000_24", nullptr},    {"IndEtt", "ES1000_25", nullptr},
        {"brRegEtt", "ES1000_26", nullptr},    {"NomeContato", "NOMERES", nullptr},
        {"CPFContato", "CPFRES", nullptr},     {"FoneFixoContato", "FONE_RESPONSAVEL", nullptr},
        {"FoneCelContato", "ES1000_40", nullptr}, {"EmailContato", "EMAIL_RESPONSAVEL", nullptr},
    };
    office::WorkbookWriter w;
    w.addSheet();
    int coluna = 0;
    for (const Coluna &c : colunas) {
        w.writeText(0, coluna, QString::fromUtf8(c.cabecalho), true);
        QString valor;
        if (c.campo)
            valor = textoCampo(empresa.fieldByName(QString::fromLatin1(c.campo)));
        else if (c.fixo)
            valor = QString::fromLatin1(c.fixo);
        else
            valor = modo;
        w.writeText(1, coluna, valor);
        ++coluna;
    }
    return w.save(arquivo, erro);
}

} // namespace zuzaz
