#include "ImportaRescisao.h"

#include "data/RotinasDialogos.h"
#include "platform/db/FbConnection.h"
#include "platform/system/PathMapper.h"
#include "platform/ui/Prompter.h"

#include <QHash>

namespace zuzaz {

#define S QStringLiteral

std::unique_ptr<db::Connection> ConectaOutroSistema(const QString &caminho, const db::ConnectionParams &base)
{
    if (caminho.trimmed().isEmpty()) {
        ShowMessage(S("Informe o banco de dados do outro sistema"));
        return nullptr;
    }
    db::ConnectionParams p = base;
    p.database = caminho.contains(QLatin1Char('\\')) ? paths::mapPath(caminho.trimmed()) : caminho.trimmed();
    auto c = std::make_unique<db::Connection>();
    try {
        c->open(p);
    } catch (const std::exception &e) {
        ShowMessage(S("Não foi possível abrir o banco de dados do outro sistema (%1):\n%2")
                        .arg(caminho.trimmed(), QString::fromLocal8Bit(e.what())));
        return nullptr;
    }
    return c;
}

std::vector<RescisaoOutroSistema> RescisoesOutroSistema(db::Connection &outro, const QDate &inicio, const QDate &fim)
{
    std::vector<RescisaoOutroSistema> r;
    const auto linhas = outro.execute(
        S("select r.cod_func, r.id_remessa, f.nro_cpf, f.nome, r.dta_av_previo, r.dta_demissao, r.cod_afa, "
          "m.mes_proc, m.ano_proc from fprescisao r "
          "inner join fpfunc f on f.cod_func = r.cod_func "
          "inner join fpremessa m on m.id_remessa = r.id_remessa "
          "where r.dta_demissao > ? and r.dta_demissao <= ? order by f.nome"),
        {inicio, fim});
    for (const auto &l : linhas.rows) {
        RescisaoOutroSistema o;
        o.codFunc = l[0].toInt();
        o.idRemessa = l[1].toInt();
        o.rescisao.cpf = l[2].toString().trimmed();
        o.rescisao.nome = l[3].toString().trimmed();
        o.rescisao.aviso = l[4].toDate();
        o.rescisao.demissao = l[5].toDate();
        o.rescisao.codAfastamento = l[6].toString().trimmed();
        o.rescisao.mes = l[7].toInt();
        o.rescisao.ano = l[8].toInt();
        r.push_back(o);
    }
    return r;
}

std::vector<ItemTerceiro> ItensOutroSistema(db::Connection &outro, int codFunc, int idRemessa)
{
    std::vector<ItemTerceiro> r;
    const auto linhas = outro.execute(
        S("select fe.cod_evento, e.nome, fe.referencia, fe.vr_processado from fpficha_evento fe "
          "inner join fpevento e on e.cod_evento = fe.cod_evento "
          "where fe.cod_func = ? and fe.id_remessa = ? and fe.vr_processado > 0 and fe.cod_evento not in (61, 19) "
          "order by e.tipo, fe.cod_evento"),
        {codFunc, idRemessa});
    for (const auto &l : linhas.rows)
        r.push_back({l[0].toString().trimmed(), l[1].toString().trimmed(),
                     Currency::fromVariant(l[2]).value_or(Currency()), Currency::fromVariant(l[3]).value_or(Currency())});
    return r;
}

std::vector<LinhaComparacao> MontaComparacao(db::Connection &conexao, const std::vector<ItemTerceiro> &itens,
                                            bool avisar)
{
    QHash<QString, QString> mapa;
    for (const auto &l : conexao.execute(S("select cod_out, nosso_cod from tabremdepara where cod_out is not null "
                                           "order by codigo"))
                             .rows) {
        const QString de = l[0].toString().trimmed();
        if (!mapa.contains(de))
            mapa.insert(de, l[1].toString().trimmed());
    }
    std::vector<LinhaComparacao> r;
    bool faltou = false;
    for (const ItemTerceiro &i : itens) {
        LinhaComparacao l;
        l.codOut = i.codOut.trimmed();
        l.descricao = i.descricao;
        l.quant = i.quant;
        l.valorOut = i.valor;
        const QString nosso = mapa.value(l.codOut);
        if (!nosso.isEmpty()) {
            l.nossoCod = nosso;
            l.nossoValor = i.valor;
        } else {
            faltou = true;
        }
        r.push_back(l);
    }
    if (faltou && avisar)
        ShowMessage(TextoCodigoNaoLocalizado);
    return r;
}

void AssociaCodigo(LinhaComparacao &linha, const QString &nossoCod)
{
    linha.nossoCod = nossoCod.trimmed();
    linha.nossoValor = linha.valorOut;
}

bool PodeImportar(const std::vector<LinhaComparacao> &linhas)
{
    Currency total;
    for (const auto &l : linhas)
        total += l.diferenca();
    return total == Currency();
}

FuncionarioImportacao FuncionarioPorCpf(db::Connection &conexao, int empresa, const QString &cpf)
{
    FuncionarioImportacao f;
    const auto r = conexao.execute(S("select f.codigo, (select count(*) from rescisoes r where r.codigo = f.codigo "
                                     "and r.empresa = f.emp) from funcionarios f "
                                     "where f.emp = ? and f.codaft = 0 and f.cpf = ?"),
                                   {empresa, cpf.trimmed()});
    f.encontrados = int(r.rows.size());
    if (f.encontrados == 1) {
        f.codigo = r.rows.front()[0].toInt();
        f.temRescisao = r.rows.front()[1].toInt() > 0;
    }
    return f;
}

bool ImportaRescisaoTerceiro(db::Connection &conexao, int empresa, const RescisaoTerceiro &rescisao,
                             const std::vector<LinhaComparacao> &linhas)
{
    if (!ConfirmaSimNao(TextoConfirmaImportacao, S("Rescisões")))
        return false;
    db::TransactionScope transacao(conexao);
    const FuncionarioImportacao f = FuncionarioPorCpf(conexao, empresa, rescisao.cpf);
    if (f.codigo == 0) {
        ShowMessage(f.encontrados > 1 ? S("Mais de um funcionário ativo com o CPF %1 nesta empresa").arg(rescisao.cpf)
                                      : TextoCpfNaoCadastrado);
        return false;
    }
    if (f.temRescisao) {
        ShowMessage(TextoJaExisteRescisao);
        return false;
    }
    const auto func = conexao.execute(S("select setor from funcionarios where codigo = ? and emp = ?"), {f.codigo, empresa});
    const QVariant setor = func.rows.front()[0];

    // Every row checked before the first write: our code, in this company's catalogue.
    QHash<QString, QVector<QVariant>> catalogo;
    for (const auto &l : conexao
                             .execute(S("select codigo, codres, extra, fgts, inss, ir from tabremdesc where empresa = ?"),
                                      {empresa})
                             .rows)
        catalogo.insert(l[0].toString().trimmed(), QVector<QVariant>(l.begin() + 1, l.end()));
    QStringList erros;
    QHash<QString, size_t> primeira;
    for (size_t n = 0; n < linhas.size(); ++n) {
        const LinhaComparacao &l = linhas[n];
        if (l.nossoCod.isEmpty())
            erros << S("Linha %1: código %2 (%3) sem código nosso associado").arg(n + 1).arg(l.codOut, l.descricao.trimmed());
        else if (!catalogo.contains(l.nossoCod))
            erros << S("Linha %1: código %2 não cadastrado na tabela de proventos/descontos").arg(n + 1).arg(l.nossoCod);
        else if (primeira.contains(l.nossoCod))
            erros << S("Linha %1: código %2 já associado na linha %3").arg(n + 1).arg(l.nossoCod).arg(primeira[l.nossoCod] + 1);
        else
            primeira.insert(l.nossoCod, n);
    }
    if (!PodeImportar(linhas))
        erros << S("As diferenças entre os valores pagos e os nossos não somam zero");
    if (!erros.isEmpty()) {
        ShowMessage(S("Rescisão não importada:\n") + erros.join(QLatin1Char('\n')));
        return false;
    }

    const QString mesAno = QString::number(rescisao.mes).rightJustified(2, QLatin1Char('0')) + QString::number(rescisao.ano);
    QVariant causa(QMetaType(QMetaType::Int));
    if (!rescisao.codAfastamento.trimmed().isEmpty()) {
        const auto c = conexao.execute(S("select first 1 codigo from taboco where codaft = ? order by codigo"),
                                       {rescisao.codAfastamento.trimmed()});
        if (!c.rows.empty())
            causa = c.rows.front()[0];
    }
    auto data = [](const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); };
    conexao.execute(S("insert into rescisoes (codigo, viares, empresa, recfgts, salario, rembas, aviso, saida, "
                      "data_grrf, mesano, codaft, motivo1, status) values (?, 1, ?, 1, 0, 0, ?, ?, ?, ?, ?, ?, 0)"),
                    {f.codigo, empresa, data(rescisao.aviso), data(rescisao.demissao), data(rescisao.demissao), mesAno,
                     causa, MotivoImportado});
    for (const LinhaComparacao &l : linhas) {
        const QVector<QVariant> &c = catalogo[l.nossoCod];
        conexao.execute(S("insert into rderes (codigo, viares, empresa, codrde, tipolan, tipo, codres, codset, incextra, "
                          "incfgts, incinss, incirrf, mesano, quant, valor) "
                          "values (?, 1, ?, ?, 0, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {f.codigo, empresa, l.nossoCod, c[0], setor, c[1], c[2], c[3], c[4], mesAno,
                         QVariant::fromValue(l.quant), QVariant::fromValue(l.valorOut)});
    }
    transacao.commit();
    return true;
}

#undef S

} // namespace zuzaz
