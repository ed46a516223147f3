-- The origins of a health-plan reimbursement: an operator of health plans, or a provider the
-- employee paid (whose values name no operator).
update or insert into KPX_BASE_TORIGEM_REEMBOLSO (BDORIGEM, BDDESCORIGEM) values (1, 'Operadora de plano de saúde') matching (BDORIGEM);
update or insert into KPX_BASE_TORIGEM_REEMBOLSO (BDORIGEM, BDDESCORIGEM) values (2, 'Prestador de serviço de saúde') matching (BDORIGEM);
