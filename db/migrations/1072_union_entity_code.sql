-- The union's entity code at the labour ministry (código da entidade sindical), printed on the
-- termination receipt of the workers it represents.
ALTER TABLE KPX_BASE_TSINDTRAB ADD BDCODCEDENTETRAB VARCHAR(20);
