#include "paths/RoadMeshCreator.h"

#include <gtest/gtest.h>

#include "TestPaths.h"
#include "engine/MeshRenderer.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "paths/RoadRibbon.h"
#include "tests/support/Frame.h"
#include "tests/support/MeshChunks.h"

namespace rv {
namespace {

class RoadMeshCreatorTest : public ::testing::Test {
protected:
    RoadMeshCreatorTest() {
        path->vertexSpacing = 1;
        path->NotifyPathModified();
        road->pathCreator = path;
        road->roadWidth = 2;
        road->thickness = 0.5f;
    }

    const Mesh& BuiltMesh() {
        road->InitRoadMeshCreater();
        MeshRenderer* renderer = roadObject->GetComponent<MeshRenderer>();
        EXPECT_NE(renderer, nullptr);
        return *renderer->mesh;
    }

    Runtime runtime;
    PathCreator* path = runtime.CreateObject("Track")->AddComponent<PathCreator>(test_paths::StraightAlongX(10));
    SceneObject* roadObject = runtime.CreateObject("TrackMesh");
    RoadMeshCreator* road = roadObject->AddComponent<RoadMeshCreator>();
};

// What sweeping the road's slab along its path makes, built afresh.
Mesh Swept(RoadMeshCreator& road) {
    Mesh mesh;
    const RoadRibbon ribbon{road.roadWidth, road.thickness, road.flattenSurface};
    ribbon.Build(road.pathCreator->Path(), road.GetTransform().WorldToLocal(), mesh);
    return mesh;
}

// A sub-mesh's normals point the way its face of the slab does, and its triangles are wound to
// face that side.
void ExpectFacesAlong(const Mesh& mesh, int subMesh, const glm::vec3& normal) {
    const Mesh::IndexList& indices = mesh.SubMesh(subMesh);
    for (size_t i = 0; i < indices.size(); i += 3) {
        const glm::vec3 a = mesh.Positions()[indices[i]], b = mesh.Positions()[indices[i + 1]],
                        c = mesh.Positions()[indices[i + 2]];
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), normal), 0.0f) << "sub-mesh " << subMesh;
        for (size_t k = 0; k < 3; ++k) EXPECT_GT(glm::dot(mesh.Normals()[indices[i + k]], normal), 0.999f);
    }
}

TEST_F(RoadMeshCreatorTest, BuildsASlabOfThreeSubMeshesAlongThePath) {
    const Mesh& mesh = BuiltMesh();
    const int pathVertices = path->Path().VertexCount();
    const size_t segments = static_cast<size_t>(pathVertices - 1);
    ASSERT_GE(pathVertices, 11);
    ASSERT_EQ(mesh.SubMeshCount(), 3);
    EXPECT_EQ(mesh.VertexCount(), pathVertices * RoadRibbon::kVerticesPerPathVertex);
    EXPECT_EQ(mesh.SubMesh(RoadRibbon::kRoadSurface).size(), segments * 6);
    EXPECT_EQ(mesh.SubMesh(RoadRibbon::kUnderside).size(), segments * 6);
    EXPECT_EQ(mesh.SubMesh(RoadRibbon::kSides).size(), segments * 12);
    ExpectFacesAlong(mesh, RoadRibbon::kRoadSurface, {0, 1, 0});
    ExpectFacesAlong(mesh, RoadRibbon::kUnderside, {0, -1, 0});

    glm::vec3 lowest(1e9f), highest(-1e9f);
    float furthestV = 0;
    for (int i = 0; i < mesh.VertexCount(); ++i) {
        lowest = glm::min(lowest, mesh.Positions()[i]);
        highest = glm::max(highest, mesh.Positions()[i]);
        furthestV = std::max(furthestV, mesh.Uvs()[i].y);
    }
    EXPECT_NEAR(highest.x - lowest.x, 10, 1e-4f);
    EXPECT_NEAR(highest.z - lowest.z, 2, 1e-4f);  // roadWidth
    EXPECT_NEAR(highest.y, 0, 1e-4f);             // the path runs along the top
    EXPECT_NEAR(lowest.y, -0.5f, 1e-4f);          // thickness
    EXPECT_NEAR(furthestV, 10, 1e-4f);            // v counts path distance
}

TEST_F(RoadMeshCreatorTest, SidesFaceOutwardAcrossThePath) {
    const Mesh& mesh = BuiltMesh();
    const Mesh::IndexList& sides = mesh.SubMesh(RoadRibbon::kSides);
    for (size_t i = 0; i < sides.size(); i += 3) {
        const glm::vec3 a = mesh.Positions()[sides[i]], b = mesh.Positions()[sides[i + 1]],
                        c = mesh.Positions()[sides[i + 2]];
        const glm::vec3 outward = glm::vec3(0, 0, (a.z + b.z + c.z) > 0 ? 1 : -1);  // the path runs along z = 0
        EXPECT_GT(glm::dot(glm::normalize(glm::cross(b - a, c - a)), outward), 0.999f);
        EXPECT_GT(glm::dot(mesh.Normals()[sides[i]], outward), 0.999f);
    }
}

TEST_F(RoadMeshCreatorTest, MeshIsInTheSpaceOfItsOwnObject) {
    roadObject->GetTransform().SetPosition({0, 2, 0});
    const Mesh& mesh = BuiltMesh();
    float highest = -1e9f;
    for (const glm::vec3& p : mesh.Positions()) highest = std::max(highest, p.y);
    EXPECT_NEAR(highest, -2, 1e-4f);
}

// A climbing slab either stands square to the slope or, flattened, keeps its up on world up:
// shaded as level and hanging its thickness straight down.
TEST_F(RoadMeshCreatorTest, FlattenSurfaceKeepsAClimbingRoadUpright) {
    path->bezierPath = BezierPath({{0, 0, 0}, {10, 5, 0}});
    path->NotifyPathModified();
    const glm::vec3 squareToSlope = glm::normalize(glm::vec3(-5, 10, 0));
    for (bool flatten : {true, false}) {
        road->flattenSurface = flatten;
        const Mesh& mesh = BuiltMesh();
        const glm::vec3 up = flatten ? glm::vec3(0, 1, 0) : squareToSlope;
        ExpectFacesAlong(mesh, RoadRibbon::kRoadSurface, up);
        ExpectFacesAlong(mesh, RoadRibbon::kUnderside, -up);
        const glm::vec3 depth = mesh.Positions()[0] - mesh.Positions()[3];  // top left over bottom left
        EXPECT_LT(glm::distance(depth, up * road->thickness), 1e-4f) << (flatten ? "flattened" : "square");
    }
}

TEST_F(RoadMeshCreatorTest, MaterialsGoRoadUndersideSidesOnceBothMainOnesAreSet) {
    road->roadMaterial = Material{"Track", {0.3f, 0.3f, 0.3f, 1}, "rails"};
    BuiltMesh();
    EXPECT_TRUE(roadObject->GetComponent<MeshRenderer>()->materials.empty());
    road->undersideMaterial = Material{"Ballast", glm::vec4(0.5f), ""};
    BuiltMesh();
    auto names = [&] {
        std::vector<std::string> out;
        for (const Material& m : roadObject->GetComponent<MeshRenderer>()->materials) out.push_back(m.name);
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Track", "Ballast", "Ballast"}));
    road->sideMaterial = Material{"Kerb", glm::vec4(1), ""};
    BuiltMesh();
    EXPECT_EQ(names(), (std::vector<std::string>{"Track", "Ballast", "Kerb"}));
}

TEST_F(RoadMeshCreatorTest, RebuildsWhenThePathIsUpdated) {
    runtime.Step(test::kFrame);  // Start joins the notification, with no build asked for yet
    EXPECT_EQ(roadObject->GetComponent<MeshRenderer>(), nullptr);
    path->bezierPath.AddAnchor({20, 0, 0});
    path->NotifyPathModified();
    const MeshRenderer* renderer = roadObject->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->mesh->VertexCount(), path->Path().VertexCount() * RoadRibbon::kVerticesPerPathVertex);
    const std::shared_ptr<Mesh> before = renderer->mesh;
    path->NotifyPathModified();
    EXPECT_EQ(renderer->mesh, before) << "told of a path that came out the same, the road keeps its mesh";
    path->bezierPath.AddAnchor({20, 0, 8});
    path->NotifyPathModified();
    EXPECT_NE(renderer->mesh, before);
    EXPECT_EQ(renderer->mesh->VertexCount(), path->Path().VertexCount() * RoadRibbon::kVerticesPerPathVertex);
    EXPECT_EQ(renderer->mesh->Positions(), Swept(*road).Positions()) << "the edited path's mesh, not a kept one";
}

// Roads swept alike along one path share the mesh; one in another place, or of another width,
// gets a mesh of its own, the very one a sweep makes. A shared mesh is never edited: a road whose
// path changes takes a new one and leaves the other road's as it was.
TEST_F(RoadMeshCreatorTest, RoadsSweptAlikeShareAMeshAndNoOtherRoadsEditsTouchIt) {
    const Mesh& mesh = BuiltMesh();
    const std::vector<glm::vec3> positions = mesh.Positions();
    auto makeRoad = [&](const glm::vec3& at, float width) {
        SceneObject* object = runtime.CreateObject("Another");
        object->GetTransform().SetLocalPosition(at);
        auto* other = object->AddComponent<RoadMeshCreator>();
        other->pathCreator = path;
        other->roadWidth = width;
        other->thickness = road->thickness;
        other->InitRoadMeshCreater();
        return other;
    };
    const std::shared_ptr<Mesh> shared = roadObject->GetComponent<MeshRenderer>()->mesh;
    EXPECT_EQ(makeRoad({0, 0, 0}, road->roadWidth)->GetComponent<MeshRenderer>()->mesh, shared);
    for (RoadMeshCreator* other : {makeRoad({0, 0, 3}, road->roadWidth), makeRoad({0, 0, 0}, 5)}) {
        const std::shared_ptr<Mesh> own = other->GetComponent<MeshRenderer>()->mesh;
        EXPECT_NE(own, shared);
        EXPECT_EQ(own->Positions(), Swept(*other).Positions());
    }
    path->bezierPath.AddAnchor({20, 0, 8});
    path->NotifyPathModified();
    EXPECT_EQ(shared->Positions(), positions);
}

// The renderer draws only the chunks in view, so a long winding road must come in short
// stretches that hold all of it; and a rebuilt road is cut again.
TEST_F(RoadMeshCreatorTest, ALongRoadComesInShortChunksAlongIt) {
    path->bezierPath = test_paths::RingOfFour(40);  // about 250 m round
    path->vertexSpacing = VertexPath::kDefaultVertexSpacing;
    path->NotifyPathModified();
    const Mesh& mesh = BuiltMesh();
    EXPECT_GE(test::ChunksOf(mesh).size(), 3u * 10u) << "at least ten chunks a sub-mesh";
    test::ExpectChunksCoverTheMesh(mesh, 20.0f);
    path->bezierPath.AddAnchor({0, 0, -80});
    path->NotifyPathModified();
    test::ExpectChunksCoverTheMesh(*roadObject->GetComponent<MeshRenderer>()->mesh, 20.0f);
}

TEST_F(RoadMeshCreatorTest, WithoutAPathNothingIsBuilt) {
    road->pathCreator = nullptr;
    road->InitRoadMeshCreater();
    EXPECT_EQ(roadObject->GetComponent<MeshRenderer>(), nullptr);
}

}  // namespace
}  // namespace rv
