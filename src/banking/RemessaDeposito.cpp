#include "RemessaDeposito.h"

#include "CreditoConta.h"
#include "RemessaCaixaPar.h"
#include "RemessaCampos.h"
#include "RemessaDados.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

#include <QDir>

namespace zuzaz {

QString GravaArqBanco(db::Connection &con, int empresa, ClientDataSet &listaDepositos, const QString &lote,
                      const QString &descricao, const QString &banco, const QString &pasta, const QDate &dataCredito,
                      RemessaCNAB240::Relogio relogio)
{
    const QString dir = pasta.trimmed();
    if (dir.isEmpty() || !QDir().mkpath(dir)) {
        ShowMessage(QStringLiteral("Não foi possivel criar a pasta ") + dir + QStringLiteral(" Crie Manualmente..."));
        return {};
    }
    const QString codigo = banco.trimmed();
    bool caixa = false;
    if (codigo == QLatin1String("104")) {
        const auto r = con.execute(QStringLiteral("SELECT PADRAO FROM BANCOS WHERE CODIGO = '104'"));
        caixa = !r.rows.empty() && r.rows[0][0].toInt() == 0;
        if (!caixa)
            return {};
    } else if (codigo != QLatin1String("237")) {
        return {};
    }

    ClientDataSet empresaCds(QStringLiteral("EmpresaRemessa"));
    empresaCds.setConnection(&con);
    empresaCds.setCommandText(QStringLiteral("SELECT * FROM EMPRESA WHERE CODIGO = :wemp"));
    empresaCds.paramByName(QStringLiteral("wemp")).setAsInteger(empresa);
    empresaCds.open();
    ClientDataSet bancoCds(QStringLiteral("BancoRemessa"));
    bancoCds.setConnection(&con);
    bancoCds.setCommandText(QStringLiteral("SELECT * FROM BANCOS WHERE CODIGO = :wbco"));
    bancoCds.paramByName(QStringLiteral("wbco")).setAsString(codigo);
    bancoCds.open();
    if (bancoCds.isEmpty()) {
        ShowMessage(QStringLiteral("Banco %1 não cadastrado.").arg(codigo));
        return {};
    }

    DadosRemessaCNAB240 dados =
        MontaDadosRemessa(con, empresa, empresaCds, bancoCds, nullptr, listaDepositos, codigo,
                          bancoCds.fieldByName(QStringLiteral("DESCRICAO")).asString(), dataCredito, false);
    dados.descricaoDeposito = descricao;
    if (caixa) {
        // Caixa's pair: the description as the payments' reference and in the names.
        DadosRemessaCaixaPar par;
        par.favorecidos = dados.favorecidos;
        par.referencia = descricao;
        par.dataCredito = dataCredito;
        const RemessaCaixaPar r(par);
        const QString base = dir + QLatin1Char('/');
        const QString cadastro = base + QStringLiteral("CXA_Cadastro") + descricao + lote + QStringLiteral(".TXT");
        const QString pagamento = base + QStringLiteral("CXA_Pagto") + descricao + lote + QStringLiteral(".TXT");
        const QStringList falhas = r.falhas();
        QString erro;
        if (!falhas.isEmpty()) {
            ShowMessage(QStringLiteral("Arquivo não gravado:\n") + falhas.join(QLatin1Char('\n')));
            return {};
        }
        if (!r.grava(cadastro, pagamento, &erro)) {
            ShowMessage(erro);
            return {};
        }
        // Each row of the list takes its line number.
        if (listaDepositos.findField(QStringLiteral("LINHA"))) {
            int linha = 1;
            const Bookmark marca = listaDepositos.bookmark();
            for (listaDepositos.first(); !listaDepositos.eof(); listaDepositos.next()) {
                listaDepositos.edit();
                listaDepositos.fieldByName(QStringLiteral("LINHA")).setAsInteger(linha++);
                listaDepositos.post();
            }
            if (listaDepositos.bookmarkValid(marca))
                listaDepositos.gotoBookmark(marca);
        }
        ShowMessage(TextoCaixaGerado(cadastro, pagamento, dir));
        return cadastro;
    }
    const auto valida = [&dados, relogio](const std::vector<FavorecidoRemessa> &f) {
        DadosRemessaCNAB240 d = dados;
        d.favorecidos = f;
        return RemessaCNAB240(d, relogio).valida();
    };
    QStringList falhas = FalhasRemessa(valida, dados.favorecidos);
    if (dados.favorecidos.empty()) {
        const QString e = valida({});
        if (!e.isEmpty())
            falhas << e;
    }
    if (!falhas.isEmpty()) {
        ShowMessage(QStringLiteral("Arquivo não gravado:\n") + falhas.join(QLatin1Char('\n')));
        return {};
    }
    const QString caminho = dir + QLatin1Char('/') + descricao.trimmed() + lote.trimmed() + QStringLiteral(".TXT");
    QString erro;
    if (!remessa::GravaRegistros(RemessaCNAB240(dados, relogio).registros(), 240, caminho, &erro)) {
        ShowMessage(erro);
        return {};
    }
    ShowMessage(QStringLiteral("Arquivo gerado com sucesso na pasta c:\\velmo com o nome ") + caminho);
    return caminho;
}

} // namespace zuzaz
