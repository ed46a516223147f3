-- The kinds of complementary payroll.
update or insert into KPX_BASE_TTIPOFOLHACOMP (BDCODTIPOFC, BDDESCRICAO) values (1, 'Complementar') matching (BDCODTIPOFC);
update or insert into KPX_BASE_TTIPOFOLHACOMP (BDCODTIPOFC, BDDESCRICAO) values (3, 'Acordo/convenção coletiva (dissídio)') matching (BDCODTIPOFC);
update or insert into KPX_BASE_TTIPOFOLHACOMP (BDCODTIPOFC, BDDESCRICAO) values (5, 'Parcelas complementares conhecidas após o fechamento da folha') matching (BDCODTIPOFC);
