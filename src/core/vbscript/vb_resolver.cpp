#include "vbscript/vb_resolver.h"

#include "vbscript/vb_builtins.h"
#include "vbscript/vb_lexer.h"

namespace quodex::vb {

int Symbols::Global(const std::string& name) {
    const std::string lower = LowerName(name);
    const auto it = globalByName.find(lower);
    if (it != globalByName.end())
        return it->second;
    const int index = static_cast<int>(values.size());
    values.emplace_back();
    info.push_back(GlobalInfo{name, false, false});
    globalByName.emplace(lower, index);
    return index;
}

namespace {

class Resolver {
  public:
    Resolver(Program& program, Symbols& symbols) : program_(program), symbols_(symbols) {}

    void Run() {
        Procedure& top = *program_.top;
        for (const auto& [name, line] : top.globals) {
            const int g = symbols_.Global(name);
            const std::string lower = LowerName(name);
            GlobalInfo& info = symbols_.info[static_cast<std::size_t>(g)];
            info.isConst = top.constNames.count(lower) > 0;
            info.fixedArray = top.fixedArrays.count(lower) > 0;
        }
        for (const auto& proc : program_.procedures) {
            const std::string lower = LowerName(proc->name);
            const auto it = symbols_.procedureByName.find(lower);
            if (it != symbols_.procedureByName.end()) {
                symbols_.procedures[static_cast<std::size_t>(it->second)] = proc.get();
            } else {
                symbols_.procedureByName.emplace(lower,
                                                 static_cast<int>(symbols_.procedures.size()));
                symbols_.procedures.push_back(proc.get());
            }
        }
        Unit(top);
        for (const auto& proc : program_.procedures)
            Unit(*proc);
    }

  private:
    void Unit(Procedure& unit) {
        unit_ = &unit;
        for (ArrayInit& a : unit.arrays)
            Bind(*a.target, false);
        for (ConstInit& c : unit.consts) {
            ExprPure(*c.value);
            Bind(*c.target, false);
        }
        BlockOf(unit.body);
    }

    void Bind(NameExpr& n, bool asCall) {
        const std::string lower = LowerName(n.name);
        Procedure& u = *unit_;
        if (!u.isTopLevel) {
            // In Function F, F is its value, but F(...) and the statement F call it.
            if (u.isFunction && !n.hasArgs && !asCall && lower == LowerName(u.name)) {
                n.nameKind = NameKind::Local;
                n.index = u.returnSlot;
                return;
            }
            const auto it = u.locals.find(lower);
            if (it != u.locals.end()) {
                const auto slot = static_cast<std::size_t>(it->second);
                n.index = it->second;
                n.nameKind = slot < u.params.size() && u.params[slot].byRef ? NameKind::RefParam
                                                                            : NameKind::Local;
                n.isConst = u.constNames.count(lower) > 0;
                return;
            }
        }
        if (const auto it = symbols_.globalByName.find(lower); it != symbols_.globalByName.end()) {
            n.nameKind = NameKind::Global;
            n.index = it->second;
            n.isConst = symbols_.info[static_cast<std::size_t>(it->second)].isConst;
            return;
        }
        if (const auto it = symbols_.procedureByName.find(lower);
            it != symbols_.procedureByName.end()) {
            n.nameKind = NameKind::Procedure;
            n.index = it->second;
            return;
        }
        if (lower == "err") {
            n.nameKind = NameKind::ErrObject;
            return;
        }
        if (const BuiltinFunction* builtin = FindBuiltin(n.name)) {
            n.nameKind = NameKind::Builtin;
            n.builtin = builtin;
            return;
        }
        if (std::optional<Value> constant = FindConstant(n.name)) {
            n.nameKind = NameKind::Constant;
            n.constant = std::move(*constant);
            return;
        }
        if (lower == "createobject") {
            n.nameKind = NameKind::CreateObject;
            return;
        }
        for (std::size_t i = 0; i < symbols_.memberSources.size(); ++i) {
            const int id = symbols_.memberSources[i]->FindMember(n.name);
            if (id >= 0) {
                n.nameKind = NameKind::GlobalMember;
                n.index = static_cast<int>(i);
                n.member = id;
                return;
            }
        }
        if (program_.optionExplicit && !u.redimNames.count(lower)) {
            n.nameKind = NameKind::Undefined;
            return;
        }
        if (u.isTopLevel) {
            n.nameKind = NameKind::Global;
            n.index = symbols_.Global(n.name);
            return;
        }
        n.nameKind = NameKind::Local;
        n.index = u.slotCount++;
        u.locals.emplace(lower, n.index);
    }

    bool ListPure(ExprList& list) {
        bool pure = true;
        for (ExprPtr& e : list) {
            const bool p = ExprPure(*e);
            pure = pure && p;
        }
        return pure;
    }

    // Binds the names in e; whether it is pure (runs none of the script's procedures).
    bool ExprPure(Expr& e, bool asCall = false) {
        bool pure = true;
        switch (e.kind) {
            case ExprKind::Literal:
                break;
            case ExprKind::Name: {
                auto& n = static_cast<NameExpr&>(e);
                pure = ListPure(n.args);
                Bind(n, asCall);
                if (n.nameKind == NameKind::Procedure || n.nameKind == NameKind::Undefined)
                    pure = false;
                break;
            }
            case ExprKind::Member: {
                auto& m = static_cast<MemberExpr&>(e);
                if (m.object)
                    pure = ExprPure(*m.object);
                const bool p = ListPure(m.args);
                pure = pure && p;
                break;
            }
            case ExprKind::Index: {
                auto& ix = static_cast<IndexExpr&>(e);
                pure = ExprPure(*ix.callee);
                const bool p = ListPure(ix.args);
                pure = pure && p;
                break;
            }
            case ExprKind::Unary:
                pure = ExprPure(*static_cast<UnaryExpr&>(e).operand);
                break;
            case ExprKind::Binary: {
                auto& b = static_cast<BinaryExpr&>(e);
                pure = ExprPure(*b.left);
                const bool p = ExprPure(*b.right);
                pure = pure && p;
                break;
            }
            case ExprKind::Concat:
                pure = ListPure(static_cast<ConcatExpr&>(e).parts);
                break;
            case ExprKind::Paren:
                pure = ExprPure(*static_cast<ParenExpr&>(e).inner);
                break;
        }
        e.pure = pure;
        return pure;
    }

    void BlockOf(Block& block) {
        for (StmtPtr& s : block)
            Statement(*s);
    }

    void Statement(Stmt& s) {
        switch (s.kind) {
            case StmtKind::Assign: {
                auto& a = static_cast<AssignStmt&>(s);
                ExprPure(*a.value);
                ExprPure(*a.target);
                a.selfAppend = SelfAppend(a);
                return;
            }
            case StmtKind::Call:
                ExprPure(*static_cast<CallStmt&>(s).call, true);
                return;
            case StmtKind::If:
                for (IfStmt::Branch& b : static_cast<IfStmt&>(s).branches) {
                    ExprPure(*b.condition);
                    BlockOf(b.body);
                }
                BlockOf(static_cast<IfStmt&>(s).otherwise);
                return;
            case StmtKind::Select: {
                auto& sel = static_cast<SelectStmt&>(s);
                ExprPure(*sel.test);
                for (SelectStmt::Clause& c : sel.clauses) {
                    for (CaseItem& item : c.items) {
                        ExprPure(*item.first);
                        if (item.last)
                            ExprPure(*item.last);
                    }
                    BlockOf(c.body);
                }
                BlockOf(sel.otherwise);
                return;
            }
            case StmtKind::For: {
                auto& f = static_cast<ForStmt&>(s);
                ExprPure(*f.counter);
                ExprPure(*f.from);
                ExprPure(*f.to);
                if (f.step)
                    ExprPure(*f.step);
                BlockOf(f.body);
                return;
            }
            case StmtKind::ForEach: {
                auto& f = static_cast<ForEachStmt&>(s);
                ExprPure(*f.element);
                ExprPure(*f.group);
                BlockOf(f.body);
                return;
            }
            case StmtKind::Do: {
                auto& d = static_cast<DoStmt&>(s);
                if (d.pre)
                    ExprPure(*d.pre);
                if (d.post)
                    ExprPure(*d.post);
                BlockOf(d.body);
                return;
            }
            case StmtKind::With: {
                auto& w = static_cast<WithStmt&>(s);
                ExprPure(*w.object);
                BlockOf(w.body);
                return;
            }
            case StmtKind::ReDim:
                for (ReDimStmt::Item& item : static_cast<ReDimStmt&>(s).items) {
                    ListPure(item.bounds);
                    Bind(*item.target, false);
                }
                return;
            case StmtKind::Erase:
                for (EraseStmt::Item& item : static_cast<EraseStmt&>(s).items) {
                    Bind(*item.target, false);
                    item.fixed = IsFixedArray(*item.target);
                }
                return;
            case StmtKind::OnError:
            case StmtKind::Exit:
                return;
        }
    }

    bool IsFixedArray(const NameExpr& n) const {
        if (n.nameKind == NameKind::Global)
            return symbols_.info[static_cast<std::size_t>(n.index)].fixedArray;
        return n.nameKind == NameKind::Local && unit_->fixedArrays.count(LowerName(n.name)) > 0;
    }

    // s = s & a & b, the pieces after s pure, appends to s in place.
    static bool SelfAppend(const AssignStmt& a) {
        if (a.isSet || a.target->kind != ExprKind::Name || a.value->kind != ExprKind::Concat)
            return false;
        const auto& target = static_cast<const NameExpr&>(*a.target);
        const auto& concat = static_cast<const ConcatExpr&>(*a.value);
        if (!IsVariable(target.nameKind) || target.hasArgs || target.isConst ||
            concat.parts.front()->kind != ExprKind::Name)
            return false;
        const auto& first = static_cast<const NameExpr&>(*concat.parts.front());
        if (first.nameKind != target.nameKind || first.index != target.index || first.hasArgs)
            return false;
        for (std::size_t i = 1; i < concat.parts.size(); ++i)
            if (!concat.parts[i]->pure)
                return false;
        return true;
    }

    Program& program_;
    Symbols& symbols_;
    Procedure* unit_ = nullptr;
};

}  // namespace

void Resolve(Program& program, Symbols& symbols) {
    Resolver(program, symbols).Run();
}

}  // namespace quodex::vb
