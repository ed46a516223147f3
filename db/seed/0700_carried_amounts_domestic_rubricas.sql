-- The domestic employers' rubricas of what the normal payroll carries to the next month: the
-- rounding of the net pay and the balance owed (paid now) under "Outras verbas", and their
-- deduction the next month under "Outros descontos"; both outside every base, as the pay items.
update or insert into KPXF_BASE_TRUBRICAS_DOM_PADRAO (BDCODIGO, BDNOME, BDDESCRICAO, BDGRUPO, BDMENSAL, BD13, BDRESC, BDINSS, BDFGTS, BDIR) values (1099, 'Outras verbas', 'Arredondamento do líquido e saldo devedor pagos para desconto no mês seguinte.', 'Outros', 'TRUE', 'FALSE', 'TRUE', 'FALSE', 'FALSE', 'FALSE') matching (BDCODIGO);
update or insert into KPXF_BASE_TRUBRICAS_DOM_PADRAO (BDCODIGO, BDNOME, BDDESCRICAO, BDGRUPO, BDMENSAL, BD13, BDRESC, BDINSS, BDFGTS, BDIR) values (9299, 'Outros descontos', 'Desconto do arredondamento e do saldo devedor do mês anterior.', 'Descontos', 'TRUE', 'FALSE', 'TRUE', 'FALSE', 'FALSE', 'FALSE') matching (BDCODIGO);
update or insert into KPXF_BASE_TRUBRICAS_DOM_VER_PD (BDCODIGO, BDCODVER) values (1099, 75) matching (BDCODIGO, BDCODVER);
update or insert into KPXF_BASE_TRUBRICAS_DOM_VER_PD (BDCODIGO, BDCODVER) values (1099, 76) matching (BDCODIGO, BDCODVER);
update or insert into KPXF_BASE_TRUBRICAS_DOM_VER_PD (BDCODIGO, BDCODVER) values (9299, 72) matching (BDCODIGO, BDCODVER);
update or insert into KPXF_BASE_TRUBRICAS_DOM_VER_PD (BDCODIGO, BDCODVER) values (9299, 73) matching (BDCODIGO, BDCODVER);
update or insert into KPX_BASE_TRUBRICAS_DOM (BDCODIGO, BDNOME, BDDESCRICAO, BDGRUPO, BDMENSAL, BD13, BDRESC, BDINSS, BDFGTS, BDIR, BDPADRAO) values (1099, 'Outras verbas', 'Arredondamento do líquido e saldo devedor pagos para desconto no mês seguinte.', 'Outros', 'TRUE', 'FALSE', 'TRUE', 'FALSE', 'FALSE', 'FALSE', 'TRUE') matching (BDCODIGO);
update or insert into KPX_BASE_TRUBRICAS_DOM (BDCODIGO, BDNOME, BDDESCRICAO, BDGRUPO, BDMENSAL, BD13, BDRESC, BDINSS, BDFGTS, BDIR, BDPADRAO) values (9299, 'Outros descontos', 'Desconto do arredondamento e do saldo devedor do mês anterior.', 'Descontos', 'TRUE', 'FALSE', 'TRUE', 'FALSE', 'FALSE', 'FALSE', 'TRUE') matching (BDCODIGO);
update or insert into KPX_BASE_TRUBRICAS_DOM_VER (BDCODIGO, BDCODVER) values (1099, 75) matching (BDCODIGO, BDCODVER);
update or insert into KPX_BASE_TRUBRICAS_DOM_VER (BDCODIGO, BDCODVER) values (1099, 76) matching (BDCODIGO, BDCODVER);
update or insert into KPX_BASE_TRUBRICAS_DOM_VER (BDCODIGO, BDCODVER) values (9299, 72) matching (BDCODIGO, BDCODVER);
update or insert into KPX_BASE_TRUBRICAS_DOM_VER (BDCODIGO, BDCODVER) values (9299, 73) matching (BDCODIGO, BDCODVER);
