#include "CreditoConta.h"

#include "CreditosExtras.h"
#include "RemessaBradesco200.h"
#include "RemessaCaixaPar.h"
#include "RemessaCampos.h"
#include "data/ArquivosGravacao.h"
#include "data/RotinasDialogos.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"
#include "platform/textfile/TextFile.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <memory>

namespace zuzaz {

QString ConsultaCreditoConta()
{
    return QStringLiteral(
        "SELECT F.MATFUN, COALESCE(U.NOME, F.NOME) AS NOME, U.BCOSAL, U.AGESAL, U.DVAGESAL, U.TIPOCTADEP, U.CTASAL, "
        "U.DIGCTA, U.CPF, F.CODSET, F.MESANO, F.LOTE, F.LIQUIDO, F.LIQUIDOCOMP, F.BRUTO, F.BRUTOCOMP, F.STATUS, "
        "F.REMERSSA, CAST('1' AS VARCHAR(1)) AS IMPRIM, F.LINHA, F.FUNCAO "
        "FROM FOLGERAL F LEFT JOIN FUNCIONARIOS U ON U.CODIGO = F.MATFUN AND U.EMP = F.EMPRESA "
        "WHERE F.EMPRESA = :wemp AND F.MESANO = :wmes AND F.LOTE = :wlote "
        "ORDER BY 2, F.MATFUN");
}

QString ConsultaFeriasCredito()
{
    return QStringLiteral("SELECT R.MATFUN, F.NOME, F.CPF, R.INIG01, R.LIQU01, R.LIQU02 "
                          "FROM RECFER R JOIN FUNCIONARIOS F ON F.CODIGO = R.MATFUN AND F.EMP = R.EMPRESA "
                          "WHERE R.EMPRESA = :wemp AND R.MESPER1 = :wmes ORDER BY R.INIG01, F.NOME");
}

QString AlternaMarcaCredito(int status, const QString &marca, const QString &nome)
{
    if (status == StatusCondicionado) {
        ShowMessage(TextoCondicionado);
        return marca;
    }
    if (status > StatusAPagar && marca == MarcaNaoCreditar) {
        if (!ConfirmaSimNao(TextoReenviar + nome.trimmed(), TituloCreditoConta))
            return marca;
    }
    return marca == MarcaCreditar ? MarcaNaoCreditar : MarcaCreditar;
}

QString MarcaTodosCredito(int status, const QString &marca, const QString &nome, bool marcar)
{
    if (status == StatusCondicionado) {
        ShowMessage(QStringLiteral("Crédito do funcionário - ") + nome.trimmed() +
                    QStringLiteral(" está condicionado a liberação"));
        return marca;
    }
    if (status == StatusPago)
        return marca;
    return marcar ? MarcaCreditar : MarcaNaoCreditar;
}

namespace {

QString txt(const QVariant &v)
{
    return v.toString().trimmed();
}

Currency dinheiro(const QVariant &v)
{
    const auto c = Currency::fromVariant(v);
    return c ? *c : Currency();
}

struct Banco {
    bool existe = false;
    QString nome, layout, tipoServico, formaLancamento;
    int padrao = 0;
};

Banco leBanco(db::Connection &con, const QString &codigo)
{
    Banco b;
    const auto r = con.execute(
        QStringLiteral("SELECT DESCRICAO, LAYOUT, PADRAO, TIPOSERV, FORMALAN FROM BANCOS WHERE CODIGO = ?"), {codigo});
    if (r.rows.empty())
        return b;
    b.existe = true;
    b.nome = txt(r.rows[0][0]);
    b.layout = txt(r.rows[0][1]);
    b.padrao = r.rows[0][2].toInt();
    b.tipoServico = txt(r.rows[0][3]);
    b.formaLancamento = txt(r.rows[0][4]);
    return b;
}

EmpresaRemessa leEmpresa(db::Connection &con, int empresa)
{
    EmpresaRemessa e;
    const auto r = con.execute(
        QStringLiteral("SELECT CNPJ, CODPGSAL, AGESALARIOS, DVAGESAL, CTASALARIOS, DVCTASAL, NOME, ENDERECO, NUMERO, "
                       "COMPLEMENTO, CIDADE, NUMCEP, UF FROM EMPRESA WHERE CODIGO = ?"),
        {empresa});
    if (r.rows.empty())
        return e;
    const auto &l = r.rows[0];
    e.cnpj = txt(l[0]);
    e.codPgSal = txt(l[1]);
    e.agencia = txt(l[2]);
    e.dvAgencia = txt(l[3]);
    e.conta = txt(l[4]);
    e.dvConta = txt(l[5]);
    e.nome = txt(l[6]);
    e.endereco = txt(l[7]);
    e.numero = txt(l[8]);
    e.complemento = txt(l[9]);
    e.cidade = txt(l[10]);
    e.cep = txt(l[11]);
    e.uf = txt(l[12]);
    return e;
}

std::optional<ContaDebitoRemessa> leContaDebito(db::Connection &con, int codigo)
{
    if (codigo <= 0)
        return std::nullopt;
    const auto r = con.execute(QStringLiteral("SELECT CNPJ, CONVENIO, AGENCIA, DVAGE, CONTA, DVCONTA, TITULAR, "
                                              "PARAMETRO, COMPROMISSO FROM CONTA_DEB WHERE CODIGO = ?"),
                               {codigo});
    if (r.rows.empty())
        return std::nullopt;
    const auto &l = r.rows[0];
    return ContaDebitoRemessa{txt(l[0]), txt(l[1]), txt(l[2]), txt(l[3]), txt(l[4]),
                              txt(l[5]), txt(l[6]), txt(l[7]), txt(l[8])};
}

// One bank layout seen from here: its check and its files for a list of people, and
// the extra credits (CRED_CONTA) it carries beside them.
struct ArquivoSaida {
    QString caminho;
    QStringList linhas;
    int largura = 0;
};

struct Layout {
    std::function<QString(const std::vector<FavorecidoRemessa> &)> valida;
    std::function<std::vector<ArquivoSaida>(const std::vector<FavorecidoRemessa> &)> arquivos;
    CreditosExtras extras;
};

std::optional<Layout> layoutDoBanco(db::Connection &con, const PedidoCredito &p, const Banco &banco,
                                    RemessaCNAB240::Relogio relogio)
{
    const QString codigo = p.banco.trimmed();
    const QString pasta = p.pasta.trimmed();
    const QString caminho = pasta + QLatin1Char('/') + p.arquivo.trimmed();
    auto umArquivo = [caminho](auto monta, int largura) {
        return [monta, caminho, largura](const std::vector<FavorecidoRemessa> &f) {
            return std::vector<ArquivoSaida>{{caminho, monta(f).registros(), largura}};
        };
    };
    const bool hsbc = codigo == QLatin1String("399") && banco.padrao == 0;
    const bool caixa = codigo == QLatin1String("104") && banco.padrao == 1;
    if ((codigo == QLatin1String("237") && banco.padrao == 1) || hsbc || caixa) {
        auto base = std::make_shared<DadosRemessaCNAB240>();
        base->forma = hsbc ? FormaCNAB240::HSBC : caixa ? FormaCNAB240::Caixa : FormaCNAB240::Bradesco;
        base->tipoServico = banco.tipoServico;
        base->formaLancamento = banco.formaLancamento;
        base->ambienteTeste = p.ambienteTeste;
        base->banco = codigo;
        base->nomeBanco = banco.nome;
        base->arquivo = p.sequencia;
        base->layout = banco.layout;
        base->empresa = leEmpresa(con, p.empresa);
        base->contaDebito = leContaDebito(con, p.contaDebito);
        base->clienteHSBC = p.clienteHSBC;
        base->dataCredito = p.dataCredito;
        auto monta = [base, relogio](const std::vector<FavorecidoRemessa> &f) {
            DadosRemessaCNAB240 d = *base;
            d.favorecidos = f;
            return RemessaCNAB240(d, relogio);
        };
        return Layout{[monta](const auto &f) { return monta(f).valida(); }, umArquivo(monta, 240), {}};
    }
    if (codigo == QLatin1String("237") && banco.padrao == 0) {
        const EmpresaRemessa empresa = leEmpresa(con, p.empresa);
        CreditosExtras extras = LeCreditosExtras(con, p.empresa, codigo, p.mesAno, p.lote);
        std::vector<FavorecidoRemessa> creditos;
        for (const CreditoExtra &c : extras.creditos) {
            FavorecidoRemessa f;
            f.nome = c.nome;
            f.agencia = c.agencia;
            f.tipoConta = c.tipo;
            f.conta = c.conta;
            f.dvConta = c.contaDig;
            f.mesAno = c.mesAno;
            f.liquido = c.valor;
            creditos.push_back(f);
        }
        auto monta = [empresa, creditos, relogio](const std::vector<FavorecidoRemessa> &f) {
            DadosRemessaBradesco200 d;
            d.empresa = empresa;
            d.favorecidos = f;
            d.creditosConta = creditos;
            return RemessaBradesco200(d, relogio);
        };
        return Layout{[monta](const auto &f) { return monta(f).valida(); }, umArquivo(monta, 200), extras};
    }
    if (codigo == QLatin1String("104") && banco.padrao == 0) {
        CreditosExtras extras = LeCreditosExtras(con, p.empresa, codigo, p.mesAno, p.lote);
        std::vector<CreditoExtraCaixa> creditos;
        for (const CreditoExtra &c : extras.creditos)
            creditos.push_back({c.codigoCaixa, c.nome, c.mesAno, c.valor});
        const QDate data = p.dataCredito;
        const QString mesAno = p.mesAno;
        auto monta = [creditos, data, mesAno](const std::vector<FavorecidoRemessa> &f) {
            DadosRemessaCaixaPar d;
            d.favorecidos = f;
            d.extras = creditos;
            d.referencia = mesAno;
            d.dataCredito = data;
            return RemessaCaixaPar(d);
        };
        const auto nomes = NomesArquivosCaixa(pasta, p.mesAno, p.lote);
        return Layout{[monta](const auto &f) { return monta(f).valida(); },
                      [monta, nomes](const std::vector<FavorecidoRemessa> &f) {
                          const RemessaCaixaPar r = monta(f);
                          return std::vector<ArquivoSaida>{{nomes.first, r.cadastro(), LarguraCadastroCaixa},
                                                           {nomes.second, r.pagamento(), LarguraPagamentoCaixa}};
                      },
                      extras};
    }
    if (codigo == QLatin1String("001") && banco.padrao == 0) {
        const FormaRemessaBB forma = p.formaBB;
        const QDate data = p.dataCredito;
        auto monta = [forma, data](const std::vector<FavorecidoRemessa> &f) {
            DadosRemessaBB d;
            d.forma = forma;
            d.dataCredito = data;
            d.favorecidos = f;
            return RemessaBB(d);
        };
        const QString caminhoBB = NomeArquivoRemessaBB(forma, pasta, p.arquivo.trimmed(), p.mesAno, p.lote);
        return Layout{[monta](const auto &f) { return monta(f).valida(); },
                      [monta, caminhoBB, forma](const std::vector<FavorecidoRemessa> &f) {
                          return std::vector<ArquivoSaida>{
                              {caminhoBB, monta(f).registros(), forma == FormaRemessaBB::Completo ? 125 : 176}};
                      },
                      {}};
    }
    return std::nullopt;
}

// A person's account and address from a row of the registry read from column i on:
// CPF, BCOSAL, AGESAL, DVAGESAL, CTASAL, DIGCTA, TIPOCTADEP, ENDERECO, NUMERO,
// COMPLEMENTO, BAIRRO, NOMCID, NUMCEP, UF, FONE.
FavorecidoRemessa doCadastro(const db::Row &l, int i)
{
    FavorecidoRemessa f;
    QString *campos[] = {&f.cpf,      &f.banco,  &f.agencia,     &f.dvAgencia, &f.conta,  &f.dvConta,
                         &f.tipoConta, &f.endereco, &f.numero, &f.complemento, &f.bairro, &f.cidade,
                         &f.cep,      &f.uf,     &f.fone};
    for (QString *c : campos)
        *c = txt(l[i++]);
    return f;
}

int bancoPadrao(db::Connection &con, const QString &banco)
{
    const auto r = con.execute(QStringLiteral("SELECT PADRAO FROM BANCOS WHERE CODIGO = ?"), {banco.trimmed()});
    return r.rows.empty() ? -1 : r.rows[0][0].toInt();
}

} // namespace

QString PreparaDestino(const QString &pasta, const QString &arquivo)
{
    if (pasta.trimmed().isEmpty() || !QDir().mkpath(pasta.trimmed()))
        return QStringLiteral("Não foi possivel criar a pasta ") + pasta.trimmed() + QStringLiteral(" Crie Manualmente...");
    if (arquivo.trimmed().isEmpty())
        return QStringLiteral("Informe o nome do arquivo.");
    return {};
}

bool CreditoPorListaDeDepositos(const QString &banco, int padrao)
{
    return banco.trimmed() == QLatin1String("237") && padrao == 1;
}

QStringList FalhasRemessa(const std::function<QString(const std::vector<FavorecidoRemessa> &)> &valida,
                          const std::vector<FavorecidoRemessa> &favorecidos)
{
    QStringList falhas;
    for (const FavorecidoRemessa &f : favorecidos) {
        const QString e = valida({f});
        if (!e.isEmpty() && !falhas.contains(e))
            falhas << e;
    }
    if (falhas.isEmpty()) {
        const QString e = valida(favorecidos);
        if (!e.isEmpty())
            falhas << e;
    }
    return falhas;
}

SelecaoCredito SelecionaCredito(db::Connection &con, const PedidoCredito &p)
{
    SelecaoCredito s;
    const QSet<int> marcados(p.marcados.begin(), p.marcados.end());
    const auto r = con.execute(
        QStringLiteral("SELECT F.MATFUN, F.NOME, F.MESANO, F.LIQUIDO, F.LIQUIDOCOMP, F.STATUS, U.CODIGO, U.NOME, U.CPF, "
                       "U.BCOSAL, U.AGESAL, U.DVAGESAL, U.CTASAL, U.DIGCTA, U.TIPOCTADEP, U.ENDERECO, U.NUMERO, "
                       "U.COMPLEMENTO, U.BAIRRO, U.NOMCID, U.NUMCEP, U.UF, U.FONE "
                       "FROM FOLGERAL F LEFT JOIN FUNCIONARIOS U ON U.CODIGO = F.MATFUN AND U.EMP = F.EMPRESA "
                       "WHERE F.EMPRESA = ? AND F.MESANO = ? AND F.LOTE = ? "
                       "AND (U.CODIGO IS NULL OR U.BCOSAL IS NULL OR POSITION(CAST(? AS VARCHAR(60)) IN U.BCOSAL) > 0) "
                       "ORDER BY COALESCE(U.NOME, F.NOME), F.MATFUN"),
        // Only the rows that can be of the bank come back (the bank's code within the
        // employee's, or no registry row or bank): the check below decides on each.
        {p.empresa, p.mesAno, p.lote, p.banco.trimmed().left(60)});
    for (const auto &l : r.rows) {
        const int matFun = l[0].toInt();
        const bool noCadastro = !l[6].isNull();
        const QString nome = noCadastro ? txt(l[7]) : txt(l[1]);
        const int status = l[5].toInt();
        const Currency valor = dinheiro(p.complementar ? l[4] : l[3]);
        if (noCadastro && txt(l[9]) != p.banco.trimmed())
            continue;
        if (valor <= Currency())
            continue;
        if (!p.complementar) {
            if (!marcados.contains(matFun) || status >= StatusPago)
                continue;
            if (status == StatusCondicionado) {
                s.deixados << nome + QStringLiteral(" - crédito condicionado a liberação");
                continue;
            }
        }
        if (!noCadastro) {
            if (p.complementar || marcados.contains(matFun))
                s.deixados << QStringLiteral("%1 (código %2) - não encontrado no cadastro de funcionários")
                                  .arg(nome)
                                  .arg(matFun);
            continue;
        }
        FavorecidoRemessa f = doCadastro(l, 8);
        f.matFun = matFun;
        f.nome = nome;
        f.mesAno = txt(l[2]);
        f.liquido = valor;
        if (f.agencia.isEmpty() || f.conta.isEmpty()) {
            s.deixados << nome + QStringLiteral(" sem nr de conta ou agência corrija");
            continue;
        }
        s.favorecidos.push_back(f);
    }
    const bool pelaLista = !p.outros.empty() && CreditoPorListaDeDepositos(p.banco, bancoPadrao(con, p.banco));
    for (const OutroValorCredito &o : p.outros) {
        const auto u = con.execute(
            QStringLiteral("SELECT NOME, CPF, BCOSAL, AGESAL, DVAGESAL, CTASAL, DIGCTA, TIPOCTADEP, ENDERECO, NUMERO, "
                           "COMPLEMENTO, BAIRRO, NOMCID, NUMCEP, UF, FONE FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"),
            {o.matFun, p.empresa});
        const QString valor = o.valor.toBrazilian(2);
        if (u.rows.empty()) {
            s.deixados << QStringLiteral("Funcionário %1 (%2 %3) - não encontrado no cadastro de funcionários")
                              .arg(o.matFun)
                              .arg(o.origem, valor);
            continue;
        }
        const auto &l = u.rows[0];
        const QString nome = txt(l[0]);
        if (!pelaLista) {
            s.deixados << QStringLiteral("%1 (%2 %3) - outros valores não entram no arquivo deste banco")
                              .arg(nome, o.origem, valor);
            continue;
        }
        FavorecidoRemessa f = doCadastro(l, 1);
        f.matFun = o.matFun;
        f.nome = nome;
        f.mesAno = o.mesAno;
        f.liquido = o.valor;
        if (f.agencia.isEmpty() || f.conta.isEmpty())
            s.deixados << nome + QStringLiteral(" sem nr de conta ou agência corrija");
        else if (f.banco != p.banco.trimmed())
            s.deixados << QStringLiteral("%1 (%2 %3) - conta em outro banco (%4)").arg(nome, o.origem, valor, f.banco);
        else if (f.liquido <= Currency())
            s.deixados << QStringLiteral("%1 (%2 %3) - valor zero ou negativo").arg(nome, o.origem, valor);
        else
            s.favorecidos.push_back(f);
    }
    return s;
}

ResultadoCredito GravaCreditoConta(db::Connection &con, const PedidoCredito &p, RemessaCNAB240::Relogio relogio)
{
    ResultadoCredito res;
    // What a stop left of an earlier file is finished first: its record says it was
    // sent, so it takes its name before another is written.
    res.falhas = ConcluiArquivosPendentes(con, {p.pasta.trimmed()});
    if (!res.falhas.isEmpty())
        return res;
    const Banco banco = leBanco(con, p.banco.trimmed());
    if (!banco.existe) {
        res.falhas << QStringLiteral("Banco %1 não cadastrado.").arg(p.banco.trimmed());
        return res;
    }
    const auto layout = layoutDoBanco(con, p, banco, relogio);
    if (!layout) {
        res.falhas << QStringLiteral("Não há arquivo de crédito para o banco %1 - %2 com o padrão %3.")
                          .arg(p.banco.trimmed(), banco.nome)
                          .arg(banco.padrao);
        return res;
    }
    if (p.sequencia < 0 || p.sequencia > 9999) {
        res.falhas << QStringLiteral("Número do arquivo fora do intervalo de 0 a 9999 (informado %1).").arg(p.sequencia);
        return res;
    }
    const QString remessa = p.remessa.trimmed().isEmpty() ? QString::number(p.sequencia) : p.remessa.trimmed();
    if (remessa.size() > 15) {
        res.falhas << QStringLiteral("Número da remessa com mais de 15 caracteres (informado \"%1\").").arg(remessa);
        return res;
    }

    SelecaoCredito sel = SelecionaCredito(con, p);
    res.deixados = sel.deixados + layout->extras.deixados;
    if (sel.favorecidos.empty()) {
        res.falhas << TextoNenhumFuncionario;
        return res;
    }
    res.falhas = FalhasRemessa(layout->valida, sel.favorecidos);
    if (!res.falhas.isEmpty())
        return res;

    const QString pasta = p.pasta.trimmed();
    const QString destino = PreparaDestino(pasta, p.arquivo);
    if (!destino.isEmpty()) {
        res.falhas << destino;
        return res;
    }
    // Every file written whole under a temporary name first, recorded with the rows it
    // marks sent, and renamed after that commit (a stop in between is finished at the next
    // opening): the file and its record agree whatever happens.
    const std::vector<ArquivoSaida> arquivos = layout->arquivos(sel.favorecidos);
    QStringList provisorios;
    auto apagaProvisorios = [&provisorios] {
        for (const QString &f : provisorios)
            QFile::remove(f);
    };
    for (const ArquivoSaida &a : arquivos) {
        const QString provisorio = NomeProvisorio(a.caminho);
        QString erro;
        if (!remessa::GravaRegistros(a.linhas, a.largura, provisorio, &erro)) {
            apagaProvisorios();
            res.falhas << erro;
            return res;
        }
        provisorios << provisorio;
    }

    QList<qlonglong> registros;
    try {
        db::TransactionScope tx(con);
        con.execute(QStringLiteral("UPDATE BANCOS SET ARQUIVO = ? WHERE CODIGO = ?"), {p.sequencia, p.banco.trimmed()});
        int linha = 1;
        // The payroll rows written (not the other values, which have none); a
        // complementary credit leaves the rows' own status to their net pay.
        QSet<int> daFolha;
        if (!p.complementar) {
            for (const auto &l : con.execute(QStringLiteral("SELECT MATFUN FROM FOLGERAL WHERE EMPRESA = ? AND MESANO = ? "
                                                            "AND LOTE = ?"),
                                             {p.empresa, p.mesAno, p.lote})
                                     .rows)
                daFolha.insert(l[0].toInt());
        }
        const QSet<int> marcados(p.marcados.begin(), p.marcados.end());
        for (const FavorecidoRemessa &f : sel.favorecidos) {
            res.total += f.liquido;
            if (!daFolha.contains(f.matFun) || !marcados.contains(f.matFun))
                continue;
            if (p.banco.trimmed() == QLatin1String("001"))
                con.execute(QStringLiteral("UPDATE FOLGERAL SET STATUS = ?, REMERSSA = ?, INF_PAGTO = ?, LINHA = ? "
                                           "WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
                            {StatusEnviado, remessa, InfPagtoBancoBrasil(f.conta, p.dataCredito), linha, f.matFun,
                             p.empresa, p.mesAno});
            else
                con.execute(QStringLiteral("UPDATE FOLGERAL SET STATUS = ?, REMERSSA = ? "
                                           "WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
                            {StatusEnviado, remessa, f.matFun, p.empresa, p.mesAno});
            ++linha;
        }
        for (const CreditoExtra &c : layout->extras.creditos)
            res.total += c.valor;
        MarcaCreditosExtrasEnviados(con, layout->extras.creditos, p.mesAno, p.lote);
        const auto soma = con.execute(QStringLiteral("SELECT COUNT(*), SUM(LIQUIDO) FROM FOLGERAL WHERE EMPRESA = ? "
                                                     "AND MESANO = ? AND LOTE = ? AND STATUS = ?"),
                                      {p.empresa, p.mesAno, p.lote, StatusEnviado});
        // The company a CNAB 240 file names in its header (CNPJ 19-32, agreement 33-52),
        // which the bank's return must repeat.
        QVariant cnpjRemessa, convenioRemessa;
        if (!arquivos.empty() && arquivos[0].largura == 240 && !arquivos[0].linhas.isEmpty()) {
            cnpjRemessa = columns(arquivos[0].linhas[0], 19, 32).trimmed();
            convenioRemessa = columns(arquivos[0].linhas[0], 33, 52).trimmed();
        }
        con.execute(QStringLiteral("UPDATE OR INSERT INTO LOTE_DOCPAG (EMPRESA, MESANO, LOTE, QUANT_ENV, VALOR_ENV, "
                                   "DATA_PAG, BANCO, PASTA, REMERSSA, ARQUIVO_BANCO, CNPJ_REMESSA, CONVENIO_REMESSA) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) MATCHING (EMPRESA, MESANO, LOTE)"),
                    {p.empresa, p.mesAno, p.lote, soma.rows[0][0], soma.rows[0][1], p.dataCredito,
                     p.banco.trimmed(), pasta, remessa, p.sequencia, cnpjRemessa, convenioRemessa});
        for (int i = 0; i < int(arquivos.size()); ++i)
            registros << RegistraArquivoGravado(con, provisorios[i], arquivos[i].caminho,
                                                QStringLiteral("Crédito em conta"));
        tx.commit();
    } catch (...) {
        apagaProvisorios();
        throw;
    }
    for (const qlonglong id : registros)
        if (const QString problema = ConcluiArquivoGravado(con, id); !problema.isEmpty())
            res.falhas << problema + QStringLiteral(" O envio está registrado; o nome será dado na próxima geração.");
    QStringList caminhos;
    for (const ArquivoSaida &a : arquivos)
        caminhos << a.caminho;
    res.gravado = true;
    res.caminho = caminhos.join(QStringLiteral(" e "));
    res.enviados = int(sel.favorecidos.size());
    return res;
}

int ConfirmaRemessa(db::Connection &con, int empresa, const QString &mesAno, int lote, const QList<int> &marcados,
                    const QString &remessa)
{
    const QString numero = remessa.trimmed();
    db::TransactionScope tx(con);
    const auto existe = con.execute(
        QStringLiteral("SELECT COUNT(*) FROM LOTE_DOCPAG WHERE EMPRESA = ? AND MESANO = ? AND LOTE = ?"),
        {empresa, mesAno, lote});
    if (existe.rows[0][0].toInt() == 0)
        con.execute(QStringLiteral("INSERT INTO LOTE_DOCPAG (EMPRESA, MESANO, LOTE, REMERSSA) VALUES (?, ?, ?, ?)"),
                    {empresa, mesAno, lote, numero});
    int n = 0;
    for (int matFun : marcados) {
        const auto r = con.execute(
            QStringLiteral("UPDATE FOLGERAL SET REMERSSA = ?, STATUS = ? WHERE MATFUN = ? AND EMPRESA = ? "
                           "AND MESANO = ? AND LOTE = ? AND LIQUIDO > 0"),
            {numero.isEmpty() ? QVariant() : QVariant(numero), numero.isEmpty() ? StatusAPagar : StatusEnviado,
             matFun, empresa, mesAno, lote});
        n += int(r.rowsAffected);
    }
    tx.commit();
    return n;
}

QString NomeArquivoCredito(const QString &banco, const QString &nomeBanco, const QString &mesAno, int lote)
{
    if (banco.trimmed() == QLatin1String("104"))
        return QStringLiteral("CXA_") + remessa::Z(lote, 4) + mesAno + QStringLiteral(".REM");
    return nomeBanco.trimmed().left(3) + QLatin1Char('_') + mesAno + QLatin1Char('_') + remessa::Z(lote, 3) +
           QStringLiteral(".TXT");
}

} // namespace zuzaz
