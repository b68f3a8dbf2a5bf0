#include "RemessaBB.h"

#include "RemessaCampos.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/system/PathMapper.h"
#include "platform/ui/Prompter.h"

#include <utility>

namespace zuzaz {

using namespace remessa;

RemessaBB::RemessaBB(DadosRemessaBB dados)
    : m_dados(std::move(dados))
{
}

int RemessaBB::largura() const
{
    return m_dados.forma == FormaRemessaBB::Completo ? 125 : 176;
}

QString RemessaBB::valida() const
{
    const DadosRemessaBB &d = m_dados;
    if (d.favorecidos.empty())
        return TextoNenhumFuncionario;
    const bool pagamento = d.forma == FormaRemessaBB::Pagamento;
    Verificacao v;
    if (pagamento && !d.dataCredito.isValid())
        v.falha(QString(), QStringLiteral("Data do crédito não informada."));
    for (const FavorecidoRemessa &f : d.favorecidos) {
        const QString quem = quemE(f.nome, f.matFun);
        v.nome(f.nome, quem);
        for (const auto &[valor, campo] : {std::pair{f.nome, "Nome"}, std::pair{f.endereco, "Endereço"},
                                            std::pair{f.cidade, "Cidade"}, std::pair{f.uf, "UF"}})
            v.texto(valor, QString::fromUtf8(campo), quem);
        v.cpf(f.cpf, quem);
        v.largura(f.banco, 3, QStringLiteral("Banco"), quem);
        if (f.agencia.trimmed().isEmpty() || f.conta.trimmed().isEmpty())
            v.falha(quem, QStringLiteral("Agência ou conta bancária não informada."));
        v.numero(f.agencia, pagamento ? 4 : 5, QStringLiteral("Agência"), quem);
        v.numero(f.conta, 11, QStringLiteral("Conta"), quem);
        v.digito(f.dvConta, QStringLiteral("Dígito da conta"), quem);
        v.numero(f.cep, 8, QStringLiteral("CEP"), quem);
        if (pagamento) {
            v.digito(f.dvAgencia, QStringLiteral("Dígito da agência"), quem);
            v.numero(f.tipoConta, 2, QStringLiteral("Tipo de conta"), quem);
            if (f.matFun < 0)
                v.falha(quem, QStringLiteral("Código do funcionário inválido."));
            if (f.liquido <= Currency())
                v.falha(quem, QStringLiteral("Valor a creditar deve ser maior que zero."));
            else if (valor(f.liquido, 15).size() > 15)
                v.falha(quem, QStringLiteral("Valor a creditar maior que o campo do arquivo."));
        }
    }
    return v.erro();
}

QString RemessaBB::completo(const FavorecidoRemessa &f) const
{
    return A(f.nome, 30) + QStringLiteral("1") + ZT(f.cpf, 14) + A(f.banco, 3) + ZT(f.agencia, 5) +
           ZT(f.conta, 11) + A(dv(f.dvConta), 1) + A(f.endereco, 30) + A(f.cidade, 20) + ZT(f.cep, 8) + A(f.uf, 2);
}

QString RemessaBB::pagamento(const FavorecidoRemessa &f) const
{
    return A(f.nome, 30) + QStringLiteral("1") + ZT(f.cpf, 14) + data(m_dados.dataCredito) + valor(f.liquido, 15) +
           Z(f.matFun, 20) + ZT(f.tipoConta, 2) + QStringLiteral("0630") + A(f.banco, 3) + ZT(f.agencia, 4) +
           ZT(dv(f.dvAgencia), 1) + ZT(f.conta, 11) + A(dv(f.dvConta), 1) + QStringLiteral("0") + A(f.endereco, 30) +
           A(f.cidade, 20) + ZT(f.cep, 8) + A(f.uf, 2) + QStringLiteral("0");
}

QStringList RemessaBB::registros() const
{
    QStringList linhas;
    for (const FavorecidoRemessa &f : m_dados.favorecidos)
        linhas << (m_dados.forma == FormaRemessaBB::Completo ? completo(f) : pagamento(f));
    return linhas;
}

bool RemessaBB::grava(const QString &caminho, QString *erro) const
{
    const QString invalido = valida();
    if (!invalido.isEmpty()) {
        if (erro)
            *erro = invalido;
        return false;
    }
    return GravaRegistros(registros(), largura(), caminho, erro);
}

QString NomeArquivoRemessaBB(FormaRemessaBB forma, const QString &pasta, const QString &arquivo,
                             const QString &mesAnoPrimeiro, int lotePrimeiro)
{
    if (forma == FormaRemessaBB::Pagamento)
        return pasta + QStringLiteral("/") + arquivo;
    return paths::mapPath(QStringLiteral("C:\\VELMO\\CAD") + mesAnoPrimeiro.mid(0, 2) + mesAnoPrimeiro.mid(4, 2) +
                          Z(lotePrimeiro, 2) + QStringLiteral(".REM"));
}

QString InfPagtoBancoBrasil(const QString &conta, const QDate &dataCredito)
{
    return QStringLiteral("Crédito na Conta ->>>") + conta + QStringLiteral(" Do Banco do Brasil Em ->>>") +
           dataCredito.toString(QStringLiteral("dd/MM/yyyy"));
}

namespace {

// The rows the filter lets through, in their order.
std::vector<Bookmark> marcasDasLinhas(ClientDataSet &folha)
{
    std::vector<Bookmark> marcas;
    if (!folha.active() || folha.isEmpty())
        return marcas;
    const Bookmark atual = folha.bookmark();
    for (folha.first(); !folha.eof(); folha.next())
        marcas.push_back(folha.bookmark());
    if (folha.bookmarkValid(atual))
        folha.gotoBookmark(atual);
    return marcas;
}

} // namespace

bool FavorecidosBancoBrasil(db::Connection &con, int empresa, ClientDataSet &folha, bool complementar,
                            std::vector<FavorecidoRemessa> *favorecidos, QString *erro)
{
    favorecidos->clear();
    const std::vector<Bookmark> marcas = marcasDasLinhas(folha);
    if (marcas.empty())
        return true;
    const Bookmark atual = folha.bookmark();
    bool ok = true;
    for (const Bookmark &m : marcas) {
        folha.gotoBookmark(m);
        const int matFun = folha.fieldByName(QStringLiteral("MATFUN")).asInteger();
        const auto r = con.execute(QStringLiteral("select codigo, nome, cpf, bcosal, agesal, dvagesal, ctasal, digcta, "
                                                  "tipoctadep, endereco, nomcid, numcep, uf "
                                                  "from funcionarios where codigo = ? and emp = ?"),
                                   {matFun, empresa});
        if (r.rows.empty()) {
            if (erro)
                *erro = QStringLiteral("Funcionário %1 não encontrado no cadastro; arquivo não gerado.").arg(matFun);
            ok = false;
            break;
        }
        const auto &row = r.rows[0];
        auto t = [&row](int i) { return row[i].toString().trimmed(); };
        FavorecidoRemessa f;
        f.matFun = row[0].toInt();
        f.nome = t(1);
        f.cpf = t(2);
        f.banco = t(3);
        f.agencia = t(4);
        f.dvAgencia = t(5);
        f.conta = t(6);
        f.dvConta = t(7);
        f.tipoConta = t(8);
        f.endereco = t(9);
        f.cidade = t(10);
        f.cep = t(11);
        f.uf = t(12);
        f.mesAno = folha.fieldByName(QStringLiteral("MESANO")).asString().trimmed();
        f.liquido = folha.fieldByName(complementar ? QStringLiteral("LIQUIDOCOMP") : QStringLiteral("LIQUIDO"))
                        .asCurrency();
        favorecidos->push_back(f);
    }
    if (folha.bookmarkValid(atual))
        folha.gotoBookmark(atual);
    if (!ok)
        favorecidos->clear();
    return ok;
}

bool GravaRemessaBancoBrasil(db::Connection &con, int empresa, ClientDataSet &folha, bool complementar,
                             FormaRemessaBB forma, const QDate &dataCredito, const QString &pasta,
                             const QString &arquivo)
{
    DadosRemessaBB dados;
    dados.forma = forma;
    dados.dataCredito = dataCredito;
    QString erro;
    if (!FavorecidosBancoBrasil(con, empresa, folha, complementar, &dados.favorecidos, &erro)) {
        ShowMessage(erro);
        return false;
    }
    QString mesAno;
    int lote = 0;
    const std::vector<Bookmark> marcas = marcasDasLinhas(folha);
    if (!marcas.empty()) {
        const Bookmark atual = folha.bookmark();
        folha.gotoBookmark(marcas.front());
        mesAno = folha.fieldByName(QStringLiteral("MESANO")).asString().trimmed();
        lote = folha.fieldByName(QStringLiteral("LOTE")).asInteger();
        folha.gotoBookmark(atual);
    }
    const QString caminho = NomeArquivoRemessaBB(forma, pasta, arquivo, mesAno, lote);
    if (!RemessaBB(dados).grava(caminho, &erro)) {
        ShowMessage(erro);
        return false;
    }
    int linha = 1;
    for (const Bookmark &m : marcas) {
        folha.gotoBookmark(m);
        folha.edit();
        folha.fieldByName(QStringLiteral("INF_PAGTO"))
            .setValue(InfPagtoBancoBrasil(folha.fieldByName(QStringLiteral("CTASAL")).asString().trimmed(),
                                          dataCredito));
        folha.fieldByName(QStringLiteral("LINHA")).setValue(linha++);
        folha.post();
        folha.applyUpdates(0);
    }
    ShowMessage(QStringLiteral("Arquivo gerado em :") + caminho);
    return true;
}

} // namespace zuzaz
